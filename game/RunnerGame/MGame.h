#pragma once
// This game's shell: the level configuration on its own node, the game's data classes, the level
// scene preloaded at start-up and the hold-S screenshot key.
#include "RunnerGame/GameBattleData.h"
#include "RunnerGame/MBattleDataConfig.h"
#include "RunnerGame/MBattleSceneViewController.h"
#include "RunnerGame/MGameData.h"
#include "RunnerGame/MGameUser.h"
#include "SingleGame/Battle3DScene.h"
#include "SingleGame/Game.h"

#include <memory>
#include <string>

class MGame : public Game {
  ENGINE_COMPONENT(MGame, Game)
 public:
  static inline const std::string HasPlayedLevelKey = "HasPlayedLevel";

  engine::Ref<::MBattleDataConfig> m_BattleDataConfig;
  std::shared_ptr<MGameData> m_GameData;
  // Built at start-up, inactive until the first battle screen takes it.
  engine::Ref<Battle3DScene> tempScene;

  ::MBattleDataConfig* MBattleDataConfig() const { return m_BattleDataConfig.get(); }
  MGameUser* MUser() const;
  // The highest level played so far (0 before the first).
  static int HasPlayedLevel();
  static void set_HasPlayedLevel(int value);

  GameData* data() const override { return m_GameData.get(); }
  // A holder of another class leaves the shell without data.
  void set_data(std::shared_ptr<GameData> value) override;
  BattleDataConfig* battleDataConfig() const override { return m_BattleDataConfig.get(); }
  void PreInit() override;
  std::shared_ptr<LocalUserData> GetLocalUserData() override;
  void _OnCreate() override;
  void _OnFirstFrame() override;
  std::shared_ptr<BattleData> GetBattleData(int level) override;
  // With the default loading animation the root navigator's cover becomes the level-entry one.
  MBattleSceneViewController* EnterBattleScene(std::shared_ptr<BattleData> battleData,
                                               bool useDefaultLoadingAnim) override;

  // A press of S captures one screenshot, wherever the game is: the shell is the one place that
  // listens for it, so a held key neither repeats it every frame nor takes it twice.
  void Update() override;
};
