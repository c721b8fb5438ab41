#pragma once
// A small runner level built in code: a level controller, its scene with the logic-items node,
// the tuning component and a pet, on a simulated clock of 0.02 s frames over a temporary
// resource store. Tests add the pieces they need below the logic-items node, then Init and Start.
#include "RunnerGame/GameBattleData.h"
#include "RunnerGame/MBattle3DScene.h"
#include "RunnerGame/MBattleController.h"
#include "RunnerGame/MBattleDataConfig.h"
#include "RunnerGame/PlayerEntity.h"
#include "SingleGame/ActionState.h"
#include "SingleGame/BattleMapData.h"
#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/RigidBody.h"
#include "game/Common/GameAssetTest.h"

#include <memory>
#include <string>

namespace runner_testing {

using engine::Vector3;

class RunnerLevelTest : public game_testing::GameAssetTest {
 protected:
  static constexpr double kFrame = 0.02;
  static constexpr float kMinX = -3.0f;
  static constexpr float kMaxX = 3.0f;

  RunnerLevelTest() : GameAssetTest(kFrame) { config->levels = {LevelArche{1, 0}}; }

  // A node below the logic items with a box collider (and a kinematic body for a trigger, so
  // that it reports contacts with anything).
  engine::Node* AddPiece(const std::string& name, const char* layer, Vector3 position, bool trigger,
                         Vector3 size = Vector3(1.0f), engine::Node* parent = nullptr) {
    engine::Node* n = world.CreateNode(name, parent ? parent : logicItems);
    n->SetLayer(engine::LayerMask::NameToLayer(layer));
    n->transform()->SetPosition(position);
    if (trigger) n->AddComponent<engine::RigidBody>()->SetIsKinematic(true);
    auto* box = n->AddComponent<engine::BoxCollider>();
    box->SetSize(size);
    box->SetIsTrigger(trigger);
    return n;
  }
  template <class T>
  T* Add(const std::string& name, const char* layer, Vector3 position, bool trigger = true,
         Vector3 size = Vector3(1.0f)) {
    return AddPiece(name, layer, position, trigger, size)->AddComponent<T>();
  }

  void Init() {
    auto data = std::make_shared<GameBattleData>();
    data->level = 1;
    data->mapId = 1;
    auto map = std::make_shared<BattleMapData>();
    map->set_mapId(1);
    map->set_minX(kMinX);
    map->set_maxX(kMaxX);
    map->set_minZ(-1000.0f);
    map->set_maxZ(1000.0f);
    controller->InitBattle(data, 1, scene, map, config);
  }
  // The run starts with fat 0; `fat` is given to the pet afterwards.
  void Start(float fat = 0.0f) {
    controller->GameStart();
    if (fat > 0.0f) pet->UpdateFat(fat, false);
  }
  void Frames(int n) { world.RunFrames(n); }
  void Seconds(double s) { world.RunFrames(static_cast<int>(s / kFrame + 0.5)); }
  int PetState() const { return pet->curAction() ? pet->curAction()->stateId() : -1; }

  engine::Node* battleNode = world.CreateNode("Battle");
  MBattleController* controller = battleNode->AddComponent<MBattleController>();
  engine::Node* sceneNode = world.CreateNode("Scene", battleNode);
  engine::Node* logicItems = world.CreateNode(Battle3DScene::LogicItemsName, sceneNode);
  MBattle3DScene* scene = sceneNode->AddComponent<MBattle3DScene>();
  MBattleDataConfig* config = world.CreateNode("Config")->AddComponent<MBattleDataConfig>();
  // The pet: a solid box on a body without gravity.
  PlayerEntity* pet = [this] {
    engine::Node* n = AddPiece("Pet", "Player", Vector3(0.0f), false);
    n->AddComponent<engine::RigidBody>()->SetUseGravity(false);
    return n->AddComponent<PlayerEntity>();
  }();
};

}  // namespace runner_testing
