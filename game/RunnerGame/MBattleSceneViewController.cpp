/*
 * Builds the parts of a level screen from what Init was given: the scene, the controller and the
 * HUD, which it registers as the controller's listener. Init has to come before the screen is
 * built, because GenBattle3DScene and InitBattle read the fields it sets. At the end ShowResult
 * reports the outcome to the publisher SDK.
 */
#include "RunnerGame/MBattleSceneViewController.h"

#include "RunnerGame/BattleLevelBuilder.h"
#include "RunnerGame/IMBattleUiViewController.h"
#include "RunnerGame/MBattle3DScene.h"
#include "RunnerGame/MBattleController.h"
#include "RunnerGame/MBattleDataConfig.h"
#include "RunnerGame/MBattleMainUI.h"
#include "SDKTools/PublisherSDK.h"
#include "SingleGame/Game.h"

#include "engine/base/Log.h"
#include "engine/core/Node.h"
#include "engine/core/ReflectionJson.h"

#include <fmt/format.h>

#include <utility>

ENGINE_REGISTER_COMPONENT(MBattleSceneViewController) {}

::MBattleController* MBattleSceneViewController::MBattleController() const {
  return dynamic_cast<::MBattleController*>(battleController());
}

void MBattleSceneViewController::Init(std::shared_ptr<GameBattleData> data, ::MBattleDataConfig* config,
                                      engine::Ref<Battle3DScene> preloaded) {
  // The copy must be taken before the move below empties the argument. It keeps the GameBattleData
  // type that InitBattle passes on.
  m_GameData = data;
  m_Data = std::move(data);
  m_Config = config;
  m_Preloaded = std::move(preloaded);
}

void MBattleSceneViewController::OnLoadedViewEnd() { BattleSceneViewController::OnLoadedViewEnd(); }

Battle3DScene* MBattleSceneViewController::GenBattle3DScene() {
  // The preloaded scene serves one level at most.
  if (Battle3DScene* preloaded = std::exchange(m_Preloaded, nullptr).get();
      preloaded && preloaded->mapId() == mapId()) {
    preloaded->node()->SetActive(true);
    preloaded->node()->SetParent(node(), true);
    return preloaded;
  }
  return BattleLevelBuilder::GenBattle3DScene(mapId(), node());
}

BattleController* MBattleSceneViewController::NewBattleController() {
  return BattleLevelBuilder::NewBattleController(node());
}

void MBattleSceneViewController::InitBattle(std::shared_ptr<BattleData> data, std::int64_t myPlayerId) {
  (void)data;  // the framework's copy of m_GameData
  // A scene of another type turns into null in the cast and is passed on as such.
  BattleLevelBuilder::InitBattle(MBattleController(), m_GameData, myPlayerId,
                                 dynamic_cast<MBattle3DScene*>(m_3DScene.get()), m_Config.get());
}

void MBattleSceneViewController::CreateUI() {
  // If the loaded UI is not an MBattleMainUI, m_UI is null and the controller ends up without a
  // listener.
  m_UI = dynamic_cast<MBattleMainUI*>(LoadBattleUI<IMBattleUiViewController>());
  if (::MBattleController* controller = MBattleController()) controller->set_battleListener(m_UI.get());
}

void MBattleSceneViewController::ShowResult(std::shared_ptr<BattleResult> result) {
  BattleSceneViewController::ShowResult(result);
  // No result was booked either (the base reported it).
  if (!result) return;
  const int curLevel = Game::s_CurLevel();
  engine::log::Write(engine::LogLevel::Info, fmt::format("游戏结束 统计：{0}  userScore:{1}", curLevel, result->score));
  // The score loses its fraction here: 12.9 is reported as 12, while the log line keeps the full
  // value.
  PublisherSDK::GameFinish(result->win, static_cast<int>(result->score), std::to_string(curLevel));
}
