/*
 * Exercises the battle controller's life from creation over Init and GameStart to the single
 * finish report, along with its map rectangle, entity list, object pool, listener and ray test. A
 * scripted subclass lets the test decide whether the battle is over and counts how often it is
 * asked. While a started battle runs, the controller asks on engine frames divisible by ten; once
 * the answer is yes, it hands a result to the finish callback and goes into its end state. Init
 * puts the state back, so GameStart has to follow it.
 */
#include "SingleGame/BattleController.h"

#include "SingleGame/Battle3DScene.h"
#include "SingleGame/BattleDataConfig.h"
#include "support/LogCapture.h"

#include "engine/core/ReflectionJson.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsSettings.h"

#include <gtest/gtest.h>

namespace {

using engine::Vector3;
using testing_support::LogCapture;

// A controller whose result check the test decides.
class ScriptedController : public BattleController {
  ENGINE_COMPONENT(ScriptedController, BattleController)
 public:
  bool finished = false;
  // Mutable because the check that counts itself is a const method.
  mutable int finishedAsked = 0;
  bool battleFinished() const override {
    ++finishedAsked;
    return finished;
  }
  // Builds a new result on each call and takes the level from the controller, so it reflects the
  // last Init.
  std::shared_ptr<BattleResult> GetBattleResult() override {
    auto r = std::make_shared<BattleResult>();
    r->win = true;
    r->level = level();
    return r;
  }
  // The way a derived controller fills its entity list.
  void AddEntity(ViewEntity* e) { m_AllEntities.emplace_back(e); }
};

// A listener that is a component too, so it can be destroyed with its node while the controller
// still refers to it.
class Listener : public engine::Component, public IBattleControllerView {
  ENGINE_COMPONENT(Listener, engine::Component)
 public:
  NumInfoUi* AddNumInfo(int, engine::Transform*, Vector3, bool, bool) override { return nullptr; }
};

// Two classes in one line of inheritance, to tell a match by exact class from a match by base.
class OtherEntity : public ViewEntity {
  ENGINE_COMPONENT(OtherEntity, ViewEntity)
};
class DerivedEntity : public OtherEntity {
  ENGINE_COMPONENT(DerivedEntity, OtherEntity)
};

}  // namespace

// The quoted short names matter beyond registration: a node made by GenViewEntity is named after
// its component's short name.
ENGINE_REGISTER_COMPONENT(ScriptedController, "BattleTestController") {}
ENGINE_REGISTER_COMPONENT(Listener, "BattleTestListener") {}
ENGINE_REGISTER_COMPONENT(OtherEntity, "BattleTestEntity") {}
ENGINE_REGISTER_COMPONENT(DerivedEntity, "BattleTestDerivedEntity") {}

namespace {

class BattleControllerTest : public ::testing::Test {
 protected:
  BattleControllerTest() {
    controller = world.CreateNode("BattleController")->AddComponent<ScriptedController>();
    // Stores the frame together with the result, so a test can check both how often and when the
    // battle was reported finished.
    controller->onBattleFinish = [this](std::shared_ptr<BattleResult> r) {
      results.push_back(r);
      finishFrames.push_back(engine::Time::frameCount());
    };
  }

  // Leaves the player list unset; Init gets by without it.
  std::shared_ptr<BattleData> Data(int level, int mapId) {
    auto d = std::make_shared<BattleData>();
    d->level = level;
    d->mapId = mapId;
    return d;
  }
  // Fills the five values that Init copies and leaves the rest of the record at its defaults.
  std::shared_ptr<BattleMapData> Map(int mapId, float minX, float maxX, float minZ, float maxZ) {
    auto m = std::make_shared<BattleMapData>();
    m->set_mapId(mapId);
    m->set_minX(minX);
    m->set_maxX(maxX);
    m->set_minZ(minZ);
    m->set_maxZ(maxZ);
    return m;
  }

  engine::World world;
  ScriptedController* controller;
  std::vector<std::shared_ptr<BattleResult>> results;
  std::vector<long> finishFrames;
};

TEST_F(BattleControllerTest, CreatesItsDynamicObjectsNodeBelowItself) {
  // The node exists right after the component is added, before a frame or an Init.
  ASSERT_NE(controller->dynamicWidgetsNode(), nullptr);
  EXPECT_EQ(controller->dynamicWidgetsNode()->node()->name(), "动态物件");
  EXPECT_EQ(controller->dynamicWidgetsNode()->parent(), controller->transform());
  EXPECT_EQ(controller->myPlayerId(), 1);
}

TEST_F(BattleControllerTest, DoesNothingBeforeGameStartEvenWhenFinished) {
  controller->finished = true;
  // 25 frames contain at least two tenth frames, and still the result is not asked for, because
  // the battle has not started.
  world.RunFrames(25);
  EXPECT_FALSE(controller->GameStarted());
  EXPECT_EQ(controller->time(), 0.0f);
  EXPECT_EQ(controller->finishedAsked, 0);
  EXPECT_TRUE(results.empty());
  EXPECT_EQ(controller->state(), BattleController::State_NotStarted);
}

TEST_F(BattleControllerTest, FinishesOnceOnTheFirstTenthFrameAfterTheResultIsIn) {
  // Three frames put the start off the beginning of a group of ten, so the finish has to follow
  // the engine's frame number and not the frames since the start.
  world.RunFrames(3);
  controller->GameStart();
  const long startFrame = engine::Time::frameCount();
  controller->finished = true;
  // Any 40 frames in a row hold four tenth frames, so one stored result shows that the later three
  // reported nothing.
  world.RunFrames(40);

  ASSERT_EQ(results.size(), 1u);
  ASSERT_NE(results[0], nullptr);
  EXPECT_TRUE(results[0]->win);
  EXPECT_EQ(finishFrames[0] % 10, 0);
  EXPECT_GT(finishFrames[0], startFrame);
  // The next frame divisible by ten is at most ten frames away.
  EXPECT_LE(finishFrames[0], startFrame + 10);
  EXPECT_EQ(controller->state(), BattleController::State_End);
  // The clock keeps running after the end.
  EXPECT_NEAR(controller->time(), 40 * engine::Time::deltaTime(), 1e-4f);
  // The controller counts its own frames from GameStart, so the three frames before it are missing
  // here.
  EXPECT_EQ(controller->frameCount(), 40);
}

TEST_F(BattleControllerTest, AsksForTheResultOnlyOnTenthFrames) {
  controller->GameStart();
  world.RunFrames(30);
  // Any 30 consecutive frames contain exactly three multiples of ten, whatever the frame number at
  // the start.
  EXPECT_EQ(controller->finishedAsked, 3);
  EXPECT_TRUE(results.empty());
  EXPECT_EQ(controller->state(), BattleController::State_Gaming);
}

TEST_F(BattleControllerTest, InitCopiesTheMapRecordAndRestartsTheState) {
  controller->GameStart();
  // The running battle is thrown back to not started; the scene and the listener may be null when
  // a map record is given.
  controller->Init(Data(7, 3), 42, nullptr, Map(3, -4, 4, 0, 100), nullptr);
  EXPECT_EQ(controller->state(), BattleController::State_NotStarted);
  EXPECT_EQ(controller->level(), 7);
  EXPECT_EQ(controller->myPlayerId(), 42);
  EXPECT_EQ(controller->mapId(), 3);
  EXPECT_EQ(controller->minX(), -4);
  EXPECT_EQ(controller->maxX(), 4);
  EXPECT_EQ(controller->minZ(), 0);
  EXPECT_EQ(controller->maxZ(), 100);
}

TEST_F(BattleControllerTest, InitWithoutBattleDataChangesNothing) {
  LogCapture log;
  controller->GameStart();
  // The missing data is noticed before anything is written, so the state, the player id and the
  // rectangle all keep their earlier values, valid map record or not.
  controller->Init(nullptr, 42, nullptr, Map(3, -4, 4, 0, 100), nullptr);
  EXPECT_EQ(log.texts(), std::vector<std::string>{"battle null"});
  EXPECT_EQ(controller->state(), BattleController::State_Gaming);
  EXPECT_EQ(controller->myPlayerId(), 1);
  EXPECT_EQ(controller->maxX(), 0);
}

TEST_F(BattleControllerTest, MissingMapRecordFallsBackToTheSceneCorners) {
  auto* scene = world.CreateNode("Scene", controller->node())->AddComponent<Battle3DScene>();
  auto* leftDown = world.CreateNode("leftDown", scene->node())->transform();
  auto* rightTop = world.CreateNode("rightTop", scene->node())->transform();
  leftDown->SetLocalPosition({-3, 0, 2});
  rightTop->SetLocalPosition({3, 0, 250});

  {
    SCOPED_TRACE("without markers the rectangle stays as it was");
    LogCapture log;
    // Neither a record nor markers: the one line logged names map 5, and the map id stays 0 along
    // with the rectangle.
    controller->Init(Data(1, 5), 1, scene, nullptr, nullptr);
    ASSERT_EQ(log.texts().size(), 1u);
    EXPECT_NE(log.texts()[0].find("5"), std::string::npos) << log.texts()[0];
    EXPECT_EQ(controller->mapId(), 0);
    EXPECT_EQ(controller->maxZ(), 0);
  }
  scene->leftDown = leftDown;
  scene->rightTop = rightTop;
  LogCapture log;
  // The missing record is still logged, but the markers' local positions now fill the rectangle,
  // and the map id comes from the battle data.
  controller->Init(Data(1, 5), 1, scene, nullptr, nullptr);
  EXPECT_EQ(log.texts().size(), 1u);
  EXPECT_EQ(controller->mapId(), 5);
  EXPECT_EQ(controller->minX(), -3);
  EXPECT_EQ(controller->maxX(), 3);
  EXPECT_EQ(controller->minZ(), 2);
  EXPECT_EQ(controller->maxZ(), 250);
  EXPECT_EQ(controller->battle3DScene(), scene);
}

TEST(BattleControllerRect, ClampAndRangeAgreeOnTheShrunkRectangle) {
  struct Case {
    Vector3 pos;
    float margin;
    Vector3 clamped;
    bool inRange;
  };
  // The rectangle runs from 0 to 10 on x and z, and the margin moves all sides inwards: margin 1
  // leaves 1 to 9, so x = 12 becomes 9. With margin 6 the bounds cross at 6 and 4; 5 ends at 4,
  // and no position can count as in range.
  const Case cases[] = {
      {{-3, 5, 5}, 1, {1, 5, 5}, false},                                   // y is left alone
      {{12, 0, 5}, 1, {9, 0, 5}, false}, {{1, 0, 5}, 1, {1, 0, 5}, true},  // bounds included
      {{9, 0, 9}, 1, {9, 0, 9}, true},   {{5, 0, -1}, 0, {5, 0, 0}, false}, {{5, 0, 11}, 0.5f, {5, 0, 9.5f}, false},
      {{5, 0, 5}, 6, {4, 0, 4}, false},  // margins wider than half the rectangle: the upper bound wins
  };
  for (const auto& c : cases) {
    Vector3 got = BattleController::ClampPos(c.pos, 0, 10, 0, 10, c.margin);
    EXPECT_EQ(got, c.clamped) << c.pos.x << "," << c.pos.z << " margin " << c.margin;
    EXPECT_EQ(BattleController::IsPosInRange(c.pos, 0, 10, 0, 10, c.margin), c.inRange)
        << c.pos.x << "," << c.pos.z << " margin " << c.margin;
  }
}

TEST_F(BattleControllerTest, FreshControllerClampsEverythingToTheOrigin) {
  // Before Init all four bounds are 0, so x and z collapse to 0 while the height of 2 is kept.
  EXPECT_EQ(controller->ClampPos({7, 2, -9}, 0), Vector3(0, 2, 0));
  EXPECT_TRUE(controller->IsPosInRange({0, 9, 0}, 0));
}

TEST_F(BattleControllerTest, RandomPosStaysOnTheGroundInsideTheRectangle) {
  controller->Init(Data(1, 1), 1, nullptr, Map(1, -2, 2, 10, 20), nullptr);
  // The positions are random, so many draws are checked; margin 0 makes the edges themselves
  // acceptable.
  for (int i = 0; i < 100; ++i) {
    Vector3 p = controller->RandomPos();
    EXPECT_TRUE(controller->IsPosInRange(p, 0)) << p.x << "," << p.z;
    EXPECT_EQ(p.y, 0);
  }
}

TEST_F(BattleControllerTest, GetEntityMatchesTheExactClassOnly) {
  auto* derived = world.CreateNode("d")->AddComponent<DerivedEntity>();
  auto* other = world.CreateNode("o")->AddComponent<OtherEntity>();
  auto* other2 = world.CreateNode("o2")->AddComponent<OtherEntity>();
  // The derived entity goes in first, so a lookup that accepted subclasses would return it for the
  // base class and fail the next check.
  for (ViewEntity* e : std::initializer_list<ViewEntity*>{derived, other, other2}) controller->AddEntity(e);

  EXPECT_EQ(controller->GetEntity<OtherEntity>(), other);
  EXPECT_EQ(controller->GetEntity<DerivedEntity>(), derived);
  EXPECT_EQ(controller->GetEntity<ViewEntity>(), nullptr);
  EXPECT_EQ(controller->GetEntities<OtherEntity>(), (std::vector<OtherEntity*>{other, other2}));
  world.DestroyImmediate(other->node());
  // The list does not keep a destroyed entity alive; the lookup passes over its entry and finds
  // the next match.
  EXPECT_EQ(controller->GetEntity<OtherEntity>(), other2);
}

TEST_F(BattleControllerTest, GenViewEntityReusesRecycledEntitiesWithoutHidingThem) {
  bool newObj = false;
  auto* first = controller->GenViewEntity<OtherEntity>(newObj);
  ASSERT_NE(first, nullptr);
  EXPECT_TRUE(newObj);
  EXPECT_EQ(first->node()->name(), "BattleTestEntity");  // the registered short name

  controller->Recycle(first);
  EXPECT_TRUE(first->node()->activeSelf());  // the controller's pool keeps recycled entities active
  // The recycled entity is handed out again and the flag turns false. That leaves the pool without
  // a spare, so the following request has to create another one.
  EXPECT_EQ(controller->GenViewEntity<OtherEntity>(newObj), first);
  EXPECT_FALSE(newObj);
  EXPECT_NE(controller->GenViewEntity<OtherEntity>(newObj), first);
  EXPECT_TRUE(newObj);
  // Repeated requests share one pool component on the controller's node instead of adding one each
  // time.
  EXPECT_EQ(controller->node()->GetComponents<ObjectPool>().size(), 1u);
}

TEST_F(BattleControllerTest, ListenerIsHeldWeakly) {
  auto* listener = world.CreateNode("ui")->AddComponent<Listener>();
  controller->set_battleListener(listener);
  EXPECT_EQ(controller->battleListener(), listener);
  // The controller keeps no plain pointer, so after the destruction it answers null and not a
  // dangling address.
  world.DestroyImmediate(listener->node());
  EXPECT_EQ(controller->battleListener(), nullptr);
}

TEST_F(BattleControllerTest, LayersAreLookedUpByName) {
  EXPECT_EQ(controller->layerDefault(), 0);
  EXPECT_EQ(controller->layerTransparentFX(), 1);
  EXPECT_EQ(controller->layerIgnoreRaycast(), 2);
  // A mask is 1 shifted by the layer number: layers 0, 1 and 2 give 1, 2 and 4.
  EXPECT_EQ(controller->layerDefaultMask(), 1);
  EXPECT_EQ(controller->layerTransparentFXMask(), 2);
  EXPECT_EQ(controller->layerIgnoreRaycastMask(), 4);
}

TEST_F(BattleControllerTest, CheckBlockWithObjCastsHorizontallyUpToTheTarget) {
  auto* wall = world.CreateNode("wall")->AddComponent<engine::BoxCollider>();
  // Centred at z = 5 and one unit thick, the wall begins at z = 4.5, the distance expected below;
  // it reaches up to y = 2, so a ray at height 1 meets it.
  wall->SetSize({4, 4, 1});
  wall->transform()->SetPosition({0, 0, 5});
  // A frame runs between placing the wall and the casts, so that the physics knows it where it now
  // stands.
  world.Frame();
  const int mask = controller->layerDefaultMask();

  engine::RaycastHit hit;
  // The target's height does not matter: the ray runs at height 1.
  EXPECT_TRUE(controller->CheckBlockWithObj({0, 0, 0}, {0, 7, 10}, hit, mask));
  EXPECT_EQ(hit.collider, wall);
  EXPECT_NEAR(hit.point.y, 1.0f, 1e-4f);
  EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
  EXPECT_FALSE(controller->CheckBlockWithObj({0, 0, 0}, {0, 0, 4}, hit, mask));  // stops short of the wall
  // The same ray as the hit above, but with a mask that leaves out the wall's layer.
  EXPECT_FALSE(controller->CheckBlockWithObj({0, 0, 0}, {0, 0, 10}, hit, controller->layerTransparentFXMask()));
  EXPECT_FALSE(controller->CheckBlockWithObj({0, 0, 0}, {0, 3, 0}, hit, mask));  // nothing to cross
}

TEST(BattleRecords, TextForms) {
  BattleData data;
  data.level = 3;
  data.mapId = 12;
  // Without a player list the text ends after the label, with no brackets.
  EXPECT_EQ(data.ToString(), "level:3  mapId:12  players:");
  data.players = std::make_shared<std::vector<BattlePlayerData>>();
  // The id is larger than 32 bits can hold, so the exact digits in the text show that it is kept
  // and printed as a 64-bit number.
  data.players->push_back({9000000000LL, "pet", 2});
  EXPECT_EQ(data.ToString(), "level:3  mapId:12  players:[Id:9000000000  roleId:2, ]");
}

}  // namespace
