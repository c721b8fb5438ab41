/*
 * Builds the level piece by piece in the constructor and leaves it idle until Begin() passes the
 * shared data, scene, map and config to the controller. The Add helpers place nodes under the
 * logic-items node and set their numbers, so they belong before Begin(). Once the level is set up,
 * Touch() feeds contacts straight to the pet and PetState() reads what it does as a result.
 */
#include "game/RunnerGame/RunnerLevelFixture.h"

#include "RunnerGame/BlockEntity.h"
#include "RunnerGame/BossEntity.h"
#include "RunnerGame/EnemyEntity.h"
#include "RunnerGame/ItemEntity.h"
#include "SingleGame/ActionState.h"
#include "SingleGame/Battle3DScene.h"

#include "engine/core/ReflectionJson.h"
#include "engine/core/Template.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Mesh.h"
#include "engine/render/SkinnedMeshRenderer.h"

ENGINE_REGISTER_COMPONENT(RecordingHud, "RunnerTestHud") {}

RunnerLevelTest::RunnerLevelTest() : RoleModelTest(kFrame) {
  // The physics step equals the frame, and 1/64 is exact in binary, so the narrowing to float
  // loses nothing and sums of frames do not drift.
  engine::Time::SetFixedDeltaTime(static_cast<float>(kFrame));
  config->levels = {{1, 30}, {2, 0}};
  data->level = 1;
  data->mapId = 1;
  map->set_mapId(1);
  map->set_minX(-3.0f);
  map->set_maxX(3.0f);
  map->set_minZ(-10.0f);
  map->set_maxZ(1000.0f);

  sceneNode = world.CreateNode("Scene", battleNode);
  logicItems = world.CreateNode(Battle3DScene::LogicItemsName, sceneNode);
  scene = sceneNode->AddComponent<MBattle3DScene>();
  engine::Node* petNode = NewEntityNode("Pet", "Player", 0.0f);
  petBox = petNode->GetComponent<engine::BoxCollider>();
  auto* body = petNode->AddComponent<engine::RigidBody>();
  // The fixture builds no ground, so with gravity the pet would fall away from the track.
  body->SetUseGravity(false);
  body->SetConstraints(engine::RigidbodyConstraints::FreezeRotation);
  // The model: the test role template with a skinned body of two blend shapes.
  PutRole("Roles/TestPet");
  auto tmpl = engine::resources::Load<engine::Template>("Roles/TestPet");
  engine::Node* model = tmpl ? engine::Instantiate(*tmpl, petNode) : nullptr;
  // One vertex is enough here: each blend shape needs a delta per vertex, and the tests need
  // shapes that can hold a weight, not a visible body.
  auto mesh = std::make_shared<engine::Mesh>();
  mesh->SetVertices({{0, 0, 0}});
  mesh->AddBlendShape({"Fat", 100.0f, {{0, 0, 1}}, {}});
  mesh->AddBlendShape({"VeryFat", 100.0f, {{0, 0, 2}}, {}});
  // If the role template did not load, the skin hangs directly on the pet node, so `skin` is set
  // either way.
  skin = world.CreateNode("Skin", model ? model : petNode)->AddComponent<engine::SkinnedMeshRenderer>();
  skin->SetSharedMesh(mesh);
  // The entity comes after the box, the body and the model, so that these are in place when it is
  // added.
  pet = petNode->AddComponent<PlayerEntity>();
  pet->skinnedMesh = skin;
}

engine::Node* RunnerLevelTest::NewEntityNode(const char* name, const char* layer, float z) {
  engine::Node* n = world.CreateNode(name, logicItems);
  n->SetLayer(engine::LayerMask::NameToLayer(layer));
  n->transform()->SetLocalPosition({0.0f, 0.0f, z});
  auto* box = n->AddComponent<engine::BoxCollider>();
  box->SetIsTrigger(true);
  return n;
}

EnemyEntity* RunnerLevelTest::AddEnemy(const char* name, float z, int weight) {
  auto* enemy = NewEntityNode(name, "Enemy", z)->AddComponent<EnemyEntity>();
  // An enemy's weight is kept in its maxHp, whereas a block has a weight field of its own.
  enemy->maxHp = weight;
  return enemy;
}

BossEntity* RunnerLevelTest::AddBoss(float z, int hp) {
  auto* boss = NewEntityNode("Boss", "Boss", z)->AddComponent<BossEntity>();
  boss->maxHp = hp;
  return boss;
}

BlockEntity* RunnerLevelTest::AddBlock(float z, float weight) {
  auto* block = NewEntityNode("Block", "Block", z)->AddComponent<BlockEntity>();
  block->weight = weight;
  return block;
}

ItemEntity* RunnerLevelTest::AddFood(float value) {
  // Unlike the other helpers, this one adds no trigger box and sets no layer or position.
  auto* item = world.CreateNode("Food", logicItems)->AddComponent<ItemEntity>();
  item->value = value;
  return item;
}

void RunnerLevelTest::Begin(bool start) {
  battle->InitBattle(data, 1, scene, map, config);
  battle->set_battleListener(hud);
  Frames(1);
  // Without a start the level is set up but not running, so a test can look at that state first.
  if (!start) return;
  battle->GameStart();
  Frames(1);
}

void RunnerLevelTest::Touch(engine::Component* other) {
  // The handler is called directly, so the contact happens at this exact moment, whatever the
  // distance between the two.
  pet->OnTriggerEnemy(other->node()->GetComponent<engine::Collider>());
}

int RunnerLevelTest::PetState() const {
  ActionState* state = pet->curAction();
  // 0 stands for having no current action.
  return state ? state->stateId() : 0;
}
