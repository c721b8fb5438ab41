#pragma once
// A headless run of one level: builds the level as the battle screen does, with the touch
// controls over it, feeds it a bot's or a replay's input each frame, records the input, writes the
// game's events as a trace, and stops the loop at the level's result.
#include "LevelBots.h"
#include "Options.h"

#include "engine/input/InputScript.h"
#include "engine/platform/MainLoop.h"

#include <cstdio>
#include <memory>
#include <optional>
#include <string>

class MBattleController;
class LevelTouchPanel;

class LevelRun final : public engine::InputFeeder {
 public:
  // The scene a level run starts from: an event system and nothing else.
  static constexpr const char* ScenePath = "Scene/Battle/LevelPlay";

  ~LevelRun() override;
  // Null, having said why on stderr, when a file cannot be opened or read.
  static std::unique_ptr<LevelRun> Create(const Options& options);

  void Feed(engine::World& world, engine::InputSystem& input) override;
  // After the loop: writes the recording; false when something failed on the way.
  bool Finish();

  bool failed() const { return m_failed; }
  bool reachedResult() const { return m_result.has_value(); }
  // "result: level N map M win|lose time T weight W"; "... none time T" for a run that reached no
  // result in the `seconds` it ran.
  std::string ResultLine(double seconds) const;

 private:
  struct Result {
    bool win = false;
    double time = 0.0;
    float weight = 0.0f;
  };
  LevelRun() = default;
  bool Build(engine::World& world);

  int m_level = 0;
  int m_map = 0;
  std::unique_ptr<LevelBot> m_bot;
  std::optional<engine::InputScriptPlayer> m_replay;
  std::string m_recordPath;
  engine::InputScript m_recording;
  std::FILE* m_trace = nullptr;
  bool m_built = false;
  bool m_failed = false;
  std::optional<Result> m_result;
  engine::Ref<MBattleController> m_controller;
  engine::Ref<LevelTouchPanel> m_panel;
};
