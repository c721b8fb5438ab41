#pragma once
// A headless game played as a player would: the start-up scene, the splash, the current level (or
// the level asked for, entered as the level list enters it), a bot's or a replay's touches on the
// HUD, and on each result screen a touch on the next-level button, for a number of levels in a
// row. It prints one result line a level, writes the game's events as a trace and the run's input
// as a recording, and stops the loop once next has been pressed on the last result screen (so the
// level after it is saved as the one to play).
#include "LevelBots.h"
#include "Options.h"
#include "SettingsVisit.h"
#include "TapFinger.h"

#include "UtilityShared/GameTrace.h"
#include "engine/input/InputScript.h"
#include "engine/platform/MainLoop.h"

#include <cstdio>
#include <memory>
#include <optional>
#include <string>

class BattleAttackBtn;
class JoyPadEvent;
class MBattleController;
class MBattleMainUI;
class ResultSceneUI;

class GameRun final : public engine::InputFeeder {
 public:
  ~GameRun() override;
  // Null, having said why on stderr, when a file cannot be opened or read.
  static std::unique_ptr<GameRun> Create(const Options& options);

  void Feed(engine::World& world, engine::InputSystem& input) override;
  // After the loop: writes the recording; false when something failed on the way.
  bool Finish();

  bool failed() const { return m_failed; }
  // A level reached no result within its budget of frames.
  bool timedOut() const { return m_timedOut; }

 private:
  enum class Phase { Playing, Result, Ending };  // a level, its result screen, the last press made
  GameRun() = default;

  void OnEvent(std::string_view event, const GameTrace::Fields& fields);
  void StartLevel();
  void Play(engine::World& world, engine::InputSystem& input);
  // Taps the result screen's next-level button once it has been on screen a moment; true on the
  // frame the finger comes up. Without `press` it only keeps the time a tap would take (a replay
  // brings its own).
  bool AtResultScreen(engine::InputSystem& input, bool press);
  void Fail(engine::World& world, const std::string& why);
  void TraceFailed();
  std::string NoResultLine(engine::World& world);

  // Options.
  int m_levels = 1;
  int m_startLevel = 0;
  long m_budget = 0;
  std::string m_botName;
  std::optional<engine::InputScriptPlayer> m_replay;
  std::string m_recordPath;
  engine::InputScript m_recording;
  std::FILE* m_trace = nullptr;
  std::string m_tracePath;
  std::string m_traceError;  // set once a write failed

  // Progress.
  SettingsVisit m_settings{std::nullopt, std::nullopt};
  bool m_begun = false;
  bool m_levelAsked = false;
  Phase m_phase = Phase::Playing;
  int m_results = 0;
  long m_phaseFrom = 0;  // the frame the current level or result screen began to wait
  long m_reachable = 0;  // frames the next-level button has been reachable
  TapFinger m_tap;
  bool m_failed = false;
  bool m_timedOut = false;

  // The level being played, as the game reports it.
  int m_level = 0;
  int m_map = 0;
  bool m_levelStarted = false;
  double m_levelStartTime = 0.0;

  // What the bot plays on: found in the scene, gone with the level.
  std::unique_ptr<LevelBot> m_bot;
  engine::Ref<MBattleController> m_controller;
  engine::Ref<MBattleController> m_botLevel;
  engine::Ref<MBattleMainUI> m_hud;
  engine::Ref<JoyPadEvent> m_pad;
  engine::Ref<BattleAttackBtn> m_attack;
  engine::Ref<ResultSceneUI> m_resultScreen;
};
