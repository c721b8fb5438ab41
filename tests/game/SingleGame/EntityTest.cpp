/*
 * Covers the view entities of a battle: how they find their controller, type and collider, how the
 * factory creates them and how EntityCollection numbers them. The small classes at the top differ
 * in one point each: a type tag, a missing tag, or a trigger shape. Most tests attach them to
 * nodes of a fresh world and query them directly.
 */
#include "SingleGame/BattleController.h"
#include "SingleGame/BoxColliderEntity.h"
#include "SingleGame/CapsuleColliderEntity.h"
#include "SingleGame/EntityCollection.h"
#include "SingleGame/EntityFactory.h"
#include "SingleGame/EntityTypeAttribute.h"
#include "support/LogCapture.h"

#include "engine/core/ReflectionJson.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"

#include <gtest/gtest.h>

namespace {

using engine::Vector3;
using testing_support::LogCapture;

class HomeEntity : public ViewEntity {
  ENGINE_COMPONENT(HomeEntity, ViewEntity)
};
// Derives from a tagged class but has no ENTITY_TYPE line, so its type lookup fails although it is
// a HomeEntity.
class UntypedEntity : public HomeEntity {
  ENGINE_COMPONENT(UntypedEntity, HomeEntity)
};
// InitCol takes the collider's trigger setting from this override.
class SensorBox : public BoxColliderEntity {
  ENGINE_COMPONENT(SensorBox, BoxColliderEntity)
 public:
  bool isTrigger() const override { return true; }
};

}  // namespace

ENGINE_REGISTER_COMPONENT(HomeEntity, "EntityTestHome") {}
ENGINE_REGISTER_COMPONENT(UntypedEntity, "EntityTestUntyped") {}
ENGINE_REGISTER_COMPONENT(SensorBox, "EntityTestSensorBox") {}
// The tag belongs to exactly this class and is not inherited.
ENTITY_TYPE(HomeEntity, EntityType::home);

namespace {

class EntityTest : public ::testing::Test {
 protected:
  engine::World world;
};

TEST_F(EntityTest, FindsTheControllerAboveItsSceneAndNoneOutsideOne) {
  auto* controller = world.CreateNode("BattleController")->AddComponent<BattleController>();
  // Two levels lie between entity and controller, so the search has to climb past the direct
  // parent.
  engine::Node* logic = world.CreateNode("逻辑物件", world.CreateNode("Map01", controller->node()));
  auto* inside = world.CreateNode("food", logic)->AddComponent<HomeEntity>();
  auto* outside = world.CreateNode("stray")->AddComponent<HomeEntity>();
  auto* onController = controller->node()->AddComponent<HomeEntity>();

  EXPECT_EQ(inside->battleController(), controller);
  EXPECT_EQ(onController->battleController(), controller);
  EXPECT_EQ(outside->battleController(), nullptr);
  // Moving the node out of the scene changes the answer at once.
  inside->node()->SetParent(nullptr);
  EXPECT_EQ(inside->battleController(), nullptr);  // searched on every call
}

TEST_F(EntityTest, EntityTypeComesFromTheExactClass) {
  EXPECT_EQ(world.CreateNode("home")->AddComponent<HomeEntity>()->entityType(), EntityType::home);
  LogCapture log;
  // A subclass of a tagged class carries no tag of its own.
  EXPECT_EQ(world.CreateNode("untyped")->AddComponent<UntypedEntity>()->entityType(), -1);
  // The failed lookup returns -1 and logs one line.
  EXPECT_EQ(log.texts().size(), 1u);
}

TEST_F(EntityTest, FactoryNamesTheNodeAfterTheClass) {
  HomeEntity* e = EntityFactory::NewViewEntity<HomeEntity>();
  EXPECT_EQ(e->node()->name(), "EntityTestHome");
  EXPECT_EQ(e->node()->parent(), nullptr);
  // The static type is ViewEntity, so typeid on the object shows which class was really created.
  ViewEntity* v = EntityFactory::CreateEntity<UntypedEntity>();
  EXPECT_EQ(typeid(*v), typeid(UntypedEntity));
}

TEST_F(EntityTest, CollectionIdsAreListPlaces) {
  EntityCollection entities;
  auto* a = world.CreateNode("a")->AddComponent<HomeEntity>();
  auto* b = world.CreateNode("b")->AddComponent<UntypedEntity>();
  auto* gone = world.CreateNode("gone")->AddComponent<HomeEntity>();
  // The pointer stays in use after this: the collection must recognise a destroyed entity.
  world.DestroyImmediate(gone->node());
  entities.AddEntity(nullptr);
  entities.AddEntity(a);
  entities.AddEntity(gone);
  // Null and the destroyed entity were refused and used up no id, so a has id 0 and b will get 1.
  EXPECT_EQ(entities.GetCurEntityId(), 1);
  entities.AddEntity(b);
  EXPECT_EQ(entities.entitisCount(), 2);

  EXPECT_EQ(entities.GetEntity<HomeEntity>(0), a);
  EXPECT_EQ(entities.GetEntity<HomeEntity>(1), b);  // subclasses are HomeEntities here
  // The id exists, but the object there is not an UntypedEntity, so the typed lookup gives null.
  EXPECT_EQ(entities.GetEntity<UntypedEntity>(0), nullptr);
  LogCapture log;
  // With two entities the valid ids are 0 and 1. An id on either side gives null and logs the id
  // together with the count.
  EXPECT_EQ(entities.GetEntity<HomeEntity>(2), nullptr);
  EXPECT_EQ(entities.GetEntity<HomeEntity>(-1), nullptr);
  EXPECT_EQ(log.texts(),
            (std::vector<std::string>{"entityId:2  m_Entities.Count:2", "entityId:-1  m_Entities.Count:2"}));
}

TEST_F(EntityTest, InitColStandsTheShapeOnTheNodeOrigin) {
  auto* box = world.CreateNode("box")->AddComponent<SensorBox>();
  box->InitCol({1, 2, 1});
  ASSERT_NE(box->boxCollider(), nullptr);
  EXPECT_EQ(box->Collider(), box->boxCollider());
  // The centre is raised by half the height, 2 / 2 = 1, so the bottom of the box rests on the
  // node's origin.
  EXPECT_EQ(box->boxCollider()->center(), Vector3(0, 1, 0));
  EXPECT_EQ(box->boxCollider()->size(), Vector3(1, 2, 1));
  EXPECT_TRUE(box->boxCollider()->isTrigger());

  auto* capsule = world.CreateNode("capsule")->AddComponent<CapsuleColliderEntity>();
  capsule->InitCol(0.5f, 3.0f);
  ASSERT_NE(capsule->capsuleCollider(), nullptr);
  EXPECT_EQ(capsule->Collider(), capsule->capsuleCollider());
  // The same rule for the capsule: 3.0 / 2 = 1.5.
  EXPECT_EQ(capsule->capsuleCollider()->center(), Vector3(0, 1.5f, 0));
  EXPECT_EQ(capsule->capsuleCollider()->radius(), 0.5f);
  EXPECT_FALSE(capsule->capsuleCollider()->isTrigger());
}

TEST_F(EntityTest, CollidersAreFoundWhereEachFormLooks) {
  engine::Node* n = world.CreateNode("role");
  engine::Node* body = world.CreateNode("body", n);
  // The capsule sits on the child, which separates the forms that search below their node from the
  // one that does not.
  auto* capsule = body->AddComponent<engine::CapsuleCollider>();
  auto* plain = n->AddComponent<ColliderEntity>();
  auto* capsuleEntity = n->AddComponent<CapsuleColliderEntity>();
  auto* boxEntity = n->AddComponent<BoxColliderEntity>();
  EXPECT_EQ(plain->Collider(), capsule);
  EXPECT_EQ(capsuleEntity->Collider(), capsule);  // below the node too
  EXPECT_EQ(boxEntity->Collider(), nullptr);      // only on its own node

  auto* box = n->AddComponent<engine::BoxCollider>();
  world.Frame();
  // The earlier null result was not final: a box added later is found.
  EXPECT_EQ(boxEntity->boxCollider(), box);
  world.DestroyImmediate(boxEntity);
  // The box itself is still on the node, but a destroyed entity no longer reports it.
  EXPECT_EQ(boxEntity->boxCollider(), nullptr);
}

}  // namespace
