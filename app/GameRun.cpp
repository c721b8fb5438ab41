#include "GameRun.h"

#include "ScreenTargets.h"

#include "GameCommon/BattleAttackBtn.h"
#include "GameCommon/JoyPadEvent.h"
#include "RunnerGame/MBattleController.h"
#include "RunnerGame/MBattleMainUI.h"
#include "RunnerGame/MGame.h"
#include "SingleGame/ResultSceneUI.h"

#include "engine/core/Node.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>

namespace {

// A level's budget unless --frames says otherwise: three minutes of simulated time.
constexpr long kLevelFrames = 3 * 60 * 60;
// A player reads the result a moment (its stars light up one after another) before pressing next.
constexpr long kReadFrames = 60;
// The steering pad needs room for a full drag (100 px) on either side of the press.
constexpr float kPadSideRoom = 110.0f;

std::string Shortest(double value) {
  char text[32];
  return std::string(text, std::to_chars(text, text + sizeof text, value).ptr);
}

std::string Shortest(float value) {
  char text[32];
  return std::string(text, std::to_chars(text, text + sizeof text, value).ptr);
}

// Simulated seconds to the millisecond: a frame is 1/60 s, whose sums print long.
double Seconds(const engine::World& world) { return std::round(world.time().unscaledTime * 1000.0) / 1000.0; }

// The first active T in the scene.
template <class T>
T* FindInScene(engine::World& world) {
  for (const auto& root : world.roots())
    if (T* t = root->GetComponentInChildren<T>()) return t;
  return nullptr;
}

}  // namespace

GameRun::~GameRun() {
  GameTrace::SetSink({});
  if (m_trace) std::fclose(m_trace);
}

std::unique_ptr<GameRun> GameRun::Create(const Options& options) {
  std::unique_ptr<GameRun> run(new GameRun());
  run->m_levels = options.levels;
  run->m_startLevel = options.level;
  run->m_budget = options.frames > 0 ? options.frames : kLevelFrames;
  if (!options.replay.empty()) {
    auto script = engine::InputScript::Load(options.replay);
    if (!script) return nullptr;
    run->m_replay.emplace(std::move(*script));
  } else {
    run->m_botName = options.bot.empty() ? "win" : options.bot;
  }
  if (!options.trace.empty()) {
    run->m_tracePath = options.trace;
    run->m_trace = std::fopen(options.trace.c_str(), "wb");
    if (!run->m_trace) {
      std::fprintf(stderr, "petrun: cannot write the trace '%s': %s\n", options.trace.c_str(), std::strerror(errno));
      return nullptr;
    }
  }
  run->m_recordPath = options.record;
  auto wanted = [](const std::string& v) { return v.empty() ? std::nullopt : std::optional<bool>(v == "on"); };
  run->m_settings = SettingsVisit(wanted(options.music), wanted(options.sound));
  GameRun* self = run.get();
  GameTrace::SetSink([self](std::string_view event, const GameTrace::Fields& fields) { self->OnEvent(event, fields); });
  return run;
}

void GameRun::OnEvent(std::string_view event, const GameTrace::Fields& fields) {
  // Reports may come while the world tears down, after this run has lost sight of it.
  const engine::World* world = engine::World::currentOrNull();
  if (!world) return;
  if (m_trace) {
    GameTrace::Fields line{{"frame", world->time().frameCount}, {"time", Seconds(*world)}, {"event", event}};
    for (const auto& [key, value] : fields.items()) line[key] = value;
    const std::string text = line.dump() + "\n";
    if (std::fwrite(text.data(), 1, text.size(), m_trace) != text.size()) TraceFailed();
  }
  if (event == "levelStart") {
    m_level = fields.value("level", 0);
    m_map = fields.value("map", 0);
    m_levelStarted = true;
    m_levelStartTime = Seconds(*world);
  } else if (event == "result" && m_phase == Phase::Playing) {
    const bool win = fields.value("win", false);
    const float weight = static_cast<float>(fields.value("weight", 0.0));
    std::printf("result: level %d map %d %s time %s weight %s\n", m_level, m_map, win ? "win" : "lose",
                Shortest(std::round((Seconds(*world) - m_levelStartTime) * 1000.0) / 1000.0).c_str(),
                Shortest(weight).c_str());
    std::fflush(stdout);
    ++m_results;
    m_phase = Phase::Result;
    m_phaseFrom = world->time().frameCount;
    m_reachable = 0;
    m_levelStarted = false;
  }
}

void GameRun::Feed(engine::World& world, engine::InputSystem& input) {
  const long frame = world.time().frameCount;
  if (!m_begun) {
    m_begun = true;
    // The scene has loaded and woken: without the shell no level will ever start.
    if (!Game::Instance()) return Fail(world, "the start-up scene has no game shell (MGame): nothing to play");
    if (!m_recordPath.empty())
      input.SetObserver([this](long f, const engine::InputEvent& e) { m_recording.events.push_back({f, e}); });
  }
  StartLevel();
  if (m_replay) m_replay->QueueFrame(frame + 1, input);

  switch (m_phase) {
    case Phase::Playing:
      if (frame - m_phaseFrom >= m_budget) {
        std::printf("%s\n", NoResultLine(world).c_str());
        m_timedOut = true;
        world.RequestQuit();
        return;
      }
      if (!m_replay) Play(world, input);
      break;
    case Phase::Result:
      if (m_bot) m_bot->Lift(input);
      m_bot.reset();
      if (AtResultScreen(input, !m_replay)) {
        m_phase = m_results < m_levels ? Phase::Playing : Phase::Ending;
        m_phaseFrom = frame;
      } else if (frame - m_phaseFrom >= m_budget) {
        Fail(world, "the result screen offered no next-level button to press");
      }
      break;
    case Phase::Ending:
      // The press of next has gone through: the next level is saved as the one to play.
      world.RequestQuit();
      break;
  }
}

// `--level N` enters level N as choosing it in the level list does, as soon as the shell's first
// frame has made the root navigator: the splash gives way to the level at once.
void GameRun::StartLevel() {
  if (m_startLevel <= 0 || m_levelAsked) return;
  Game* shell = Game::Instance();
  if (!shell || !shell->rootNav()) return;
  m_levelAsked = true;
  shell->LoadChosenLevel(m_startLevel);
}

void GameRun::Play(engine::World& world, engine::InputSystem& input) {
  if (!m_controller) m_controller = FindInScene<MBattleController>(world);
  if (!m_hud) {
    m_hud = FindInScene<MBattleMainUI>(world);
    m_pad = m_hud ? m_hud->node()->GetComponentInChildren<JoyPadEvent>(true) : nullptr;
    m_attack = m_hud ? m_hud->node()->GetComponentInChildren<BattleAttackBtn>(true) : nullptr;
  }
  if (!m_settings.Feed(world, input, m_hud.get())) return;
  MBattleController* level = m_controller.get();
  // An ended level stays on screen under the next one's loading cover.
  if (!level || !m_hud || level->state() == BattleController::State_End) return;
  if (m_botLevel.get() != level) {
    m_bot = LevelBot::Create(m_botName);
    m_botLevel = level;
  }
  HudPoints hud;
  if (m_pad) hud.pad = ScreenTargets::TouchPoint(*m_pad->node(), kPadSideRoom);
  if (m_attack) hud.attack = ScreenTargets::TouchPoint(*m_attack->node());
  m_bot->Feed(world, input, *level, hud);
}

bool GameRun::AtResultScreen(engine::InputSystem& input, bool press) {
  if (m_tap.busy()) return m_tap.Step(input);
  if (!m_resultScreen) m_resultScreen = FindInScene<ResultSceneUI>(engine::World::current());
  engine::Node* next = m_resultScreen ? m_resultScreen->nextBtn.get() : nullptr;
  const auto point = next ? ScreenTargets::TouchPoint(*next) : std::nullopt;
  m_reachable = point ? m_reachable + 1 : 0;
  if (m_reachable >= kReadFrames) m_tap.Down(input, *point, press);
  return false;
}

// Reported once: a full disk fails every write after the first.
void GameRun::TraceFailed() {
  if (m_traceError.empty()) {
    m_traceError = std::strerror(errno);
    std::fprintf(stderr, "petrun: cannot write the trace '%s': %s\n", m_tracePath.c_str(), m_traceError.c_str());
  }
  m_failed = true;
}

void GameRun::Fail(engine::World& world, const std::string& why) {
  std::fprintf(stderr, "petrun: %s\n", why.c_str());
  m_failed = true;
  world.RequestQuit();
}

// The time is how long the level waited for its result: its whole budget.
std::string GameRun::NoResultLine(engine::World& world) {
  if (!m_controller) m_controller = FindInScene<MBattleController>(world);
  if (!m_levelStarted && m_controller) {
    m_level = m_controller->level();
    m_map = m_controller->mapId();
  }
  const double seconds = (world.time().frameCount - m_phaseFrom) * world.time().unscaledDeltaTime;
  return "result: level " + std::to_string(m_level) + " map " + std::to_string(m_map) + " none time " +
         Shortest(std::round(seconds * 1000.0) / 1000.0);
}

bool GameRun::Finish() {
  if (m_trace && std::fflush(m_trace) != 0) TraceFailed();
  if (!m_recordPath.empty() && !m_recording.Save(m_recordPath)) m_failed = true;
  return !m_failed;
}
