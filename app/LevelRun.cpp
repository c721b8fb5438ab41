/*
 * Builds one level inside a running world, feeds it input and keeps how it ended. Create only
 * opens and loads files; the first Feed builds the level, and every Feed after a good build queues
 * input from the replay or else the bot. The controller's finish callback stores the result and
 * asks the loop to quit. After the loop, Finish saves the recording and ResultLine words the
 * outcome.
 */
#include "LevelRun.h"

#include "Common/ResourceManager.h"
#include "RunnerGame/BattleLevelBuilder.h"
#include "RunnerGame/LevelTouchPanel.h"
#include "RunnerGame/MBattleController.h"
#include "RunnerGame/MBattleDataConfig.h"
#include "RunnerGame/PlayerEntity.h"
#include "UtilityShared/GameTrace.h"

#include "engine/core/Node.h"

#include <charconv>
#include <cmath>

namespace {

constexpr const char* kLevelConfigPath = "Scene/Battle/LevelConfig";

// Level numbers run on without end: they fold into the cycle of levels, and each level into the
// loop of maps, as the game shell folds them.
int FoldLevel(int level, int maxLevel) {
  // A multiple of maxLevel is the last level, not level 0: with 5 levels, 10 gives 5 and 11 gives
  // 1.
  const int r = level % maxLevel;
  return r == 0 ? maxLevel : r;
}

std::string Shortest(double value) {
  char text[32];
  // to_chars writes no terminating zero, so the string is cut at the end pointer it returns.
  return std::string(text, std::to_chars(text, text + sizeof text, value).ptr);
}

// Simulated seconds to the millisecond: a frame is 1/60 s, whose sums print long.
double Seconds(const engine::World& world) { return std::round(world.time().unscaledTime * 1000.0) / 1000.0; }

}  // namespace

LevelRun::~LevelRun() {
  // The sink holds the raw file pointer, so it has to go before the file is closed.
  GameTrace::SetSink({});
  if (m_trace) std::fclose(m_trace);
}

std::unique_ptr<LevelRun> LevelRun::Create(const Options& options) {
  std::unique_ptr<LevelRun> run(new LevelRun());
  run->m_level = options.level;
  if (!options.replay.empty()) {
    auto script = engine::InputScript::Load(options.replay);
    if (!script) return nullptr;
    run->m_replay.emplace(std::move(*script));
  } else {
    run->m_bot = LevelBot::Create(options.bot.empty() ? "win" : options.bot);
  }
  if (!options.trace.empty()) {
    run->m_trace = std::fopen(options.trace.c_str(), "wb");
    if (!run->m_trace) {
      std::fprintf(stderr, "petrun: cannot write the trace '%s'\n", options.trace.c_str());
      return nullptr;
    }
  }
  run->m_recordPath = options.record;
  return run;
}

void LevelRun::Feed(engine::World& world, engine::InputSystem& input) {
  if (!m_built) {
    // Set before building, so a failed build is not tried again on the next frame.
    m_built = true;
    if (!Build(world)) {
      m_failed = true;
      world.RequestQuit();
      return;
    }
    if (!m_recordPath.empty())
      input.SetObserver([this](long frame, const engine::InputEvent& e) { m_recording.events.push_back({frame, e}); });
  }
  if (m_replay) {
    // The input is for the frame about to run, one past the world's count.
    m_replay->QueueFrame(world.time().frameCount + 1, input);
  } else if (m_bot && m_controller && m_panel) {
    m_bot->Feed(world, input, *m_controller, *m_panel);
  }
}

bool LevelRun::Build(engine::World& world) {
  auto* config = ResourceManager::Load<MBattleDataConfig>(kLevelConfigPath).Instantiate();
  auto* panel = ResourceManager::Load<LevelTouchPanel>(LevelTouchPanel::TemplatePath).Instantiate();
  if (!config || !panel) {
    std::fprintf(stderr, "petrun: the level configuration or the touch controls are missing\n");
    return false;
  }
  // The floor of 1 keeps a configured 0 from becoming a division by zero in the fold.
  m_level = FoldLevel(m_level, std::max(1, config->maxLevel));
  // Folds the level already folded above. With 30 levels and 7 maps, level 37 becomes level 7 and
  // so map 7, where 37 itself would give map 2.
  m_map = FoldLevel(m_level, std::max(1, config->loopMaxLevel));

  // Installed before the level is built, so that events reported during the build reach the trace
  // too.
  if (m_trace) {
    std::FILE* out = m_trace;
    // Reports may come while the world tears down, after this run has lost sight of it.
    GameTrace::SetSink([out](std::string_view event, const GameTrace::Fields& fields) {
      const engine::World* world = engine::World::currentOrNull();
      if (!world) return;
      GameTrace::Fields line{{"frame", world->time().frameCount}, {"time", Seconds(*world)}, {"event", event}};
      // Copied last: a field called frame, time or event replaces the value set above.
      for (const auto& [key, value] : fields.items()) line[key] = value;
      const std::string text = line.dump() + "\n";
      std::fwrite(text.data(), 1, text.size(), out);
    });
  }

  auto data = std::make_shared<GameBattleData>();
  data->level = m_level;
  data->mapId = m_map;
  data->players = std::make_shared<std::vector<BattlePlayerData>>(1, BattlePlayerData{1, "", 0});
  MBattleController* controller = BattleLevelBuilder::Build(data, 1, nullptr, config);
  if (!controller) {
    std::fprintf(stderr, "petrun: level %d (map %d) has no scene\n", m_level, m_map);
    return false;
  }
  // Holds this run and the world by reference, so both must outlive the battle. A null result
  // counts as a loss, and a missing pet as weight 0.
  controller->onBattleFinish = [this, &world](std::shared_ptr<BattleResult> result) {
    PlayerEntity* pet = m_controller ? m_controller->me() : nullptr;
    m_result = Result{result && result->win, Seconds(world), pet ? pet->weight() : 0.0f};
    world.RequestQuit();
  };
  panel->Init(controller);
  m_controller = controller;
  m_panel = panel;
  return true;
}

bool LevelRun::Finish() {
  // Flushed here because a failed write can still be reported; the destructor ignores what fclose
  // returns.
  if (m_trace && std::fflush(m_trace) != 0) m_failed = true;
  if (!m_recordPath.empty() && !m_recording.Save(m_recordPath)) m_failed = true;
  return !m_failed;
}

std::string LevelRun::ResultLine(double seconds) const {
  if (!m_result)
    return "result: level " + std::to_string(m_level) + " map " + std::to_string(m_map) + " none time " +
           Shortest(std::round(seconds * 1000.0) / 1000.0);
  char weight[32];
  // Converted as a float: 0.1f prints as 0.1, but widened to double it would print
  // 0.10000000149011612.
  const std::string w(weight, std::to_chars(weight, weight + sizeof weight, m_result->weight).ptr);
  return "result: level " + std::to_string(m_level) + " map " + std::to_string(m_map) +
         (m_result->win ? " win" : " lose") + " time " + Shortest(m_result->time) + " weight " + w;
}
