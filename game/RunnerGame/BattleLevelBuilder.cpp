/*
 * Assembles a level in a fixed order: the scene, then the controller, then the scene moved below
 * the controller, and last the controller's set-up with the scene's map record. The controller is
 * made after the scene is known to exist, so a failed load leaves no controller node behind.
 */
#include "RunnerGame/BattleLevelBuilder.h"

#include "Common/AudioController.h"
#include "Common/ResourceManager.h"
#include "RunnerGame/MBattle3DScene.h"
#include "RunnerGame/MBattleController.h"
#include "RunnerGame/MBattleDataConfig.h"
#include "UtilityShared/GameDebug.h"

#include "engine/core/Node.h"
#include "engine/core/World.h"

#include <fmt/format.h>

MBattle3DScene* BattleLevelBuilder::GenBattle3DScene(int mapId, engine::Node* parent) {
  GameDebug::LogError(fmt::format("load battle scene:{0}", mapId));
  const std::string path = Battle3DScene::GetMapTemplatePath(mapId);
  auto prefab = ResourceManager::Load<MBattle3DScene>(path);
  if (!prefab) {
    GameDebug::LogError("未找到静态物体 预设: " + path);
    // Just the scene is replaced: if map 7 is missing, data->mapId stays 7 and InitBattle still
    // asks the scene for the record of map 7.
    prefab = ResourceManager::Load<MBattle3DScene>(Battle3DScene::GetMapTemplatePath(1));
  }
  return prefab.Instantiate(parent);
}

MBattleController* BattleLevelBuilder::NewBattleController(engine::Node* parent) {
  engine::Node* node = parent ? parent->world().CreateNode("BattleController", parent)
                              : engine::World::current().CreateNode("BattleController");
  return node->AddComponent<MBattleController>();
}

void BattleLevelBuilder::InitBattle(MBattleController* controller, std::shared_ptr<GameBattleData> data,
                                    std::int64_t userId, MBattle3DScene* scene, MBattleDataConfig* config) {
  if (!controller) return;
  // The map id has to be read before `data` is moved into the controller below. Without a scene
  // the map record is null.
  std::shared_ptr<BattleMapData> mapData = scene ? scene->LoadLocalData(data ? data->mapId : 0) : nullptr;
  controller->InitBattle(std::move(data), userId, scene, std::move(mapData), config);
}

MBattleController* BattleLevelBuilder::Build(std::shared_ptr<GameBattleData> data, std::int64_t userId,
                                             engine::Node* parent, MBattleDataConfig* config) {
  if (!data) {
    GameDebug::LogError("battle null");
    return nullptr;
  }
  GameDebug::LogShowy(fmt::format("battle scene  mapId:{0} ", data->mapId));
  MBattle3DScene* scene = GenBattle3DScene(data->mapId, parent);
  if (!scene) return nullptr;
  scene->Init(AudioController::instance());
  MBattleController* controller = NewBattleController(parent);
  // Comes before InitBattle, so an entity that looks for its controller during the set-up finds it
  // above.
  scene->transform()->SetParent(controller->transform(), true);
  InitBattle(controller, std::move(data), userId, scene, config);
  return controller;
}
