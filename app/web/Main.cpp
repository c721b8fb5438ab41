// petrun in the browser: the game on the page's canvas, one frame of the loop per animation frame.
// The page's URL parameters are the headless harness's options (?level=3&bot=win&levels=2,
// trace=1 for the trace on the console): with a bot the run plays on the simulated clock and
// prints the same "result: ..." lines; without one the person at the page plays, from the
// splash or from the level asked for.
#include "GameRun.h"
#include "Options.h"

#include "engine/base/Log.h"
#include "engine/base/Paths.h"
#include "engine/platform/MainLoop.h"
#include "engine/platform/WindowHost.h"
#include "engine/render/RenderSystem.h"

#include <emscripten.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

// The page's query string ("?a=1&b=2"), undecoded.
EM_JS(char*, petrun_query, (), { return allocateUTF8(location.search || ""); });
// The page's end-of-run hook, for tests and the page's own notice.
EM_JS(void, petrun_finished, (int status), {
  if (Module.onRunFinished) Module.onRunFinished(status);
});
// The page's frame hook: the milliseconds one animation frame spent in the game's frames.
EM_JS(void, petrun_frame_done, (double milliseconds), {
  if (Module.onFrame) Module.onFrame(milliseconds);
});

// URL parameters as command-line arguments: "trace=1" writes the trace to the console,
// "verbose" (no value) is a flag, "steps" is the page's own (see Frame).
std::vector<std::string> ArgsFromQuery(const std::string& query, int& steps) {
  std::vector<std::string> args{"--headless"};
  std::string rest = !query.empty() && query[0] == '?' ? query.substr(1) : query;
  while (!rest.empty()) {
    const auto amp = rest.find('&');
    const std::string pair = rest.substr(0, amp);
    rest = amp == std::string::npos ? "" : rest.substr(amp + 1);
    if (pair.empty()) continue;
    const auto eq = pair.find('=');
    const std::string key = pair.substr(0, eq);
    const std::string value = eq == std::string::npos ? "" : pair.substr(eq + 1);
    if (key == "steps") {
      steps = std::max(1, std::atoi(value.c_str()));
      continue;
    }
    args.push_back("--" + key);
    if (key == "trace")
      args.push_back("/dev/stdout");
    else if (eq != std::string::npos)
      args.push_back(value);
  }
  return args;
}

// A run played by a bot keeps the harness's simulated clock: the same frames as headless.
class ScriptedClockHost final : public engine::FrameHost {
 public:
  explicit ScriptedClockHost(std::unique_ptr<engine::FrameHost> host) : m_host(std::move(host)) {}
  std::unique_ptr<engine::Clock> MakeClock() override { return std::make_unique<engine::SimulatedClock>(1.0 / 60.0); }
  bool Open(engine::World& world) override { return m_host->Open(world); }
  void BeginFrame(engine::World& world) override { m_host->BeginFrame(world); }
  void EndFrame(engine::World& world) override { m_host->EndFrame(world); }
  bool Close(engine::World& world) override { return m_host->Close(world); }

 private:
  std::unique_ptr<engine::FrameHost> m_host;
};

struct Page {
  std::unique_ptr<engine::FrameHost> host;
  std::unique_ptr<GameRun> run;
  std::unique_ptr<engine::FrameLoop> loop;
  int steps = 1;  // bot runs: frames per animation frame, only the last one drawn
};
Page* g_page = nullptr;

void Finish(int status) {
  emscripten_cancel_main_loop();
  std::printf("petrun: finished with status %d\n", status);
  std::fflush(stdout);
  petrun_finished(status);
}

void Frame() {
  Page& page = *g_page;
  const double start = emscripten_get_now();
  auto* render = page.loop->world()->GetSystem<engine::RenderSystem>();
  for (int i = 0; i < page.steps; ++i) {
    if (render && page.steps > 1) render->SetDrawing(i == page.steps - 1);
    if (page.loop->Step()) continue;
    // The page keeps showing the last picture: that of the final state, as headless saves it.
    if (render) {
      render->DrawNow(*page.loop->world());
      render->device().Present();
    }
    const engine::LoopResult result = page.loop->Finish();
    const bool finished = !page.run || page.run->Finish();
    int status = result.ok && finished ? 0 : 1;
    if (status == 0 && page.run && page.run->failed()) status = 1;
    if (status == 0 && page.run && page.run->timedOut()) status = 3;
    Finish(status);
    return;
  }
  petrun_frame_done(emscripten_get_now() - start);
}

}  // namespace

int main() {
  engine::paths::SetDataPath("/Assets");
  // The page mounts this folder on IndexedDB before the game starts.
  engine::paths::SetUserDataDir("/save");

  char* query = petrun_query();
  static Page page;
  g_page = &page;
  const std::vector<std::string> args = ArgsFromQuery(query, page.steps);
  std::free(query);
  std::string error;
  auto options = ParseOptions(args, error);
  if (!options) {
    std::fprintf(stderr, "petrun: %s\n", error.c_str());
    petrun_finished(2);
    return 2;
  }
  engine::log::SetVerbose(options->verbose);
  // Without a bot (or settings to visit) the person plays: their touches, the real clock.
  options->player = options->bot.empty() && options->music.empty() && options->sound.empty();
  if (options->player) page.steps = 1;
  page.host = engine::CreateWindowHost();
  if (!options->player) page.host = std::make_unique<ScriptedClockHost>(std::move(page.host));
  engine::LoopSettings loop{options->scene, options->frames};
  if (options->play || options->player) {
    page.run = GameRun::Create(*options);
    if (!page.run) {
      petrun_finished(1);
      return 1;
    }
    loop.feeder = page.run.get();
    loop.frames = -1;  // each level has its own budget
  }
  page.loop = std::make_unique<engine::FrameLoop>(*page.host, loop);
  if (!page.loop->Start()) {
    Finish(1);
    return 1;
  }
  emscripten_set_main_loop(Frame, 0, false);
  return 0;
}
