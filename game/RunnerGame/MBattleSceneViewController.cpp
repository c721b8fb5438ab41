/*
 * Connects one level screen to the runner game. GenBattle3DScene reuses the scene that MGame
 * preloaded when its map fits and otherwise has BattleLevelBuilder make one. NewBattleController
 * and InitBattle then bring up the controller, while CreateUI loads the HUD and registers it as
 * that controller's listener. ShowResult forwards the finished run to the publisher's SDK.
 */
#include "RunnerGame/MBattleSceneViewController.h"

#include "RunnerGame/BattleLevelBuilder.h"
#include "RunnerGame/IMBattleUiViewController.h"
#include "RunnerGame/MBattle3DScene.h"
#include "RunnerGame/MBattleController.h"
#include "RunnerGame/MBattleMainUI.h"
#include "RunnerGame/MGame.h"
#include "SDKTools/PublisherSDK.h"

#include "engine/base/Log.h"
#include "engine/core/Node.h"
#include "engine/core/ReflectionJson.h"

#include <fmt/format.h>

ENGINE_REGISTER_COMPONENT(MBattleSceneViewController) {}

::MBattleController* MBattleSceneViewController::MBattleController() const {
  return dynamic_cast<::MBattleController*>(battleController());
}

void MBattleSceneViewController::OnLoadedViewEnd() { BattleSceneViewController::OnLoadedViewEnd(); }

// A preloaded scene for map 3 serves a screen for map 3 as it is. A screen for map 4 drops the
// shell's reference to it and builds its own.
Battle3DScene* MBattleSceneViewController::GenBattle3DScene() {
  if (auto* game = dynamic_cast<MGame*>(Game::Instance()); game && game->tempScene) {
    Battle3DScene* preloaded = game->tempScene.get();
    if (preloaded->mapId() == mapId()) {
      preloaded->node()->SetActive(true);
      preloaded->node()->SetParent(node(), true);
      return preloaded;
    }
    game->tempScene = nullptr;
  }
  return BattleLevelBuilder::GenBattle3DScene(mapId(), node());
}

BattleController* MBattleSceneViewController::NewBattleController() {
  return BattleLevelBuilder::NewBattleController(node());
}

// All the casts here give null on a mismatch, so a wrong data class, scene class or shell reaches
// the builder as a null argument.
void MBattleSceneViewController::InitBattle(std::shared_ptr<BattleData> data, std::int64_t myPlayerId) {
  auto* game = dynamic_cast<MGame*>(Game::Instance());
  BattleLevelBuilder::InitBattle(MBattleController(), std::dynamic_pointer_cast<GameBattleData>(std::move(data)),
                                 myPlayerId, dynamic_cast<MBattle3DScene*>(m_3DScene.get()),
                                 game ? game->MBattleDataConfig() : nullptr);
}

void MBattleSceneViewController::CreateUI() {
  m_UI = dynamic_cast<MBattleMainUI*>(LoadBattleUI<IMBattleUiViewController>());
  if (::MBattleController* controller = MBattleController()) controller->set_battleListener(m_UI.get());
}

void MBattleSceneViewController::ShowResult(std::shared_ptr<BattleResult> result) {
  // The pointer is copied, not moved, because it is still read below.
  BattleSceneViewController::ShowResult(result);
  // No result was booked either (the base reported it).
  if (!result) return;
  const int curLevel = Game::s_CurLevel();
  engine::log::Write(engine::LogLevel::Info, fmt::format("游戏结束 统计：{0}  userScore:{1}", curLevel, result->score));
  PublisherSDK::GameFinish(result->win, static_cast<int>(result->score), std::to_string(curLevel));
}
