#pragma once
// A small runner level on the simulated clock (1/64 s frames, one physics step each, so battle
// times stay exact): the level controller with its tuning and a recording HUD, a level scene whose
// logic-items node holds the pet, and helpers that add enemies, blocks, food and the boss ahead of
// it. Tests add what they need, then Begin() sets the level up the way the battle screen does.
#include "RunnerGame/GameBattleData.h"
#include "RunnerGame/GameBattleMapData.h"
#include "RunnerGame/IMBattleController.h"
#include "RunnerGame/MBattle3DScene.h"
#include "RunnerGame/MBattleController.h"
#include "RunnerGame/MBattleDataConfig.h"
#include "RunnerGame/PlayerEntity.h"
#include "SingleGame/IBattleControllerView.h"
#include "engine/core/Node.h"
#include "engine/core/Reflection.h"
#include "game/Common/RoleModelFixture.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {
class BoxCollider;
class SkinnedMeshRenderer;
}  // namespace engine
class BlockEntity;
class BossEntity;
class EnemyEntity;
class ItemEntity;

// What the level tells its HUD, in order: "start", "weight", "hide:<name>", "boss".
class RecordingHud : public engine::Component, public IBattleControllerView, public IMBattleController {
  ENGINE_COMPONENT(RecordingHud, engine::Component)
 public:
  NumInfoUi* AddNumInfo(int, engine::Transform*, engine::Vector3, bool, bool) override { return nullptr; }
  void OnBattleStart() override { calls.push_back("start"); }
  void UpdateWeight(RoleEntity*, float weight) override {
    calls.push_back("weight");
    weights.push_back(weight);
  }
  void HidePlayerInfo(RoleEntity* role) override { calls.push_back("hide:" + role->node()->name()); }
  void OnTimeOut() override {}
  void OnTriggerBoss() override { calls.push_back("boss"); }

  std::vector<std::string> calls;
  std::vector<float> weights;
};

class RunnerLevelTest : public game_testing::RoleModelTest {
 protected:
  static constexpr double kFrame = 1.0 / 64.0;

  RunnerLevelTest();

  // Entities stand on the track centre line at z, on their layer, with a 1 m trigger box.
  EnemyEntity* AddEnemy(const char* name, float z, int weight);
  BossEntity* AddBoss(float z, int hp);
  BlockEntity* AddBlock(float z, float weight);
  ItemEntity* AddFood(float value);
  // InitBattle, the HUD as listener, one frame, then (when asked) GameStart and one more frame.
  void Begin(bool start = true);
  void Frames(int n) { world.RunFrames(n); }
  // What the pet's trigger reports when `other`'s collider enters it.
  void Touch(engine::Component* other);
  int PetState() const;

  engine::Node* NewEntityNode(const char* name, const char* layer, float z);

  engine::Node* configNode = world.CreateNode("Config");
  MBattleDataConfig* config = configNode->AddComponent<MBattleDataConfig>();
  engine::Node* battleNode = world.CreateNode("Battle");
  MBattleController* battle = battleNode->AddComponent<MBattleController>();
  RecordingHud* hud = world.CreateNode("HUD")->AddComponent<RecordingHud>();
  engine::Node* sceneNode;
  MBattle3DScene* scene;
  engine::Node* logicItems;
  PlayerEntity* pet;
  engine::BoxCollider* petBox;
  engine::SkinnedMeshRenderer* skin;
  std::shared_ptr<GameBattleData> data = std::make_shared<GameBattleData>();
  std::shared_ptr<GameBattleMapData> map = std::make_shared<GameBattleMapData>();
};
