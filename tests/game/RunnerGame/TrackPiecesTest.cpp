/*
 * Tests the things a running pet meets on the track, in two ways. Some tests put a piece in the
 * pet's path and let the run and the physics bring about the contact; others call the piece's
 * trigger or collision handler themselves to control the exact moment. Effects are followed by
 * counting root nodes by name, which shows copies appear and expire. In the running tests the
 * pieces are added first, then Init() sets the level up and Start() sets the pet going.
 */
#include "Common/DelayDestroy.h"
#include "Common/TranslateAnim.h"
#include "RunnerGame/BlockEntity.h"
#include "RunnerGame/ColliderOverlapChecker.h"
#include "RunnerGame/ItemEntity.h"
#include "RunnerGame/SetPostion.h"
#include "RunnerGame/SmokeTrigger.h"
#include "RunnerGame/SpringPlateEntity.h"
#include "RunnerGame/TripEntity.h"
#include "RunnerGame/WaterEffectControl.h"
#include "WorldLevelFixture.h"
#include "engine/core/Template.h"
#include "engine/physics/Collision.h"
#include "engine/physics/SphereCollider.h"
#include "engine/platform/DesktopServices.h"
#include "support/MathExpect.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

using engine::Vector3;

class TrackPieces : public WorldLevelTest {
 protected:
  // An effect template "Fx/<name>" whose root is named after it.
  std::shared_ptr<engine::Template> Effect(const std::string& name) {
    // The prefab has to be put in place before Load() can find it under the same path.
    PutPrefab("Fx/" + name);
    return engine::resources::Load<engine::Template>("Fx/" + name);
  }
  int RootsNamed(const std::string& name) const {
    // Roots already marked as destroyed may still be in the list, so they are left out of the
    // count.
    return static_cast<int>(std::count_if(world.roots().begin(), world.roots().end(),
                                          [&](const auto& n) { return n->name() == name && !n->destroyed(); }));
  }
};

TEST_F(TrackPieces, FoodAheadIsEatenOnceWithItsEffectSoundAndPulse) {
  auto* front = Add<ItemEntity>("Food", "Default", {0.5f, 0.0f, 2.0f});
  auto* beside = Add<ItemEntity>("Food2", "Default", {-0.5f, 0.0f, 2.0f});
  // `front` keeps its default value, which supplies the other 0.2 of the 0.5 expected below.
  beside->value = 0.3f;
  front->pickItemFXPref = Effect("Pick");
  // Already passed: overlapping the pet from the start, but behind its centre.
  auto* passed = Add<ItemEntity>("Passed", "Default", {0.0f, 0.0f, -0.2f});
  // The pulse count is not reset for this test, so the check is on the difference: one pulse for
  // each of the two foods eaten.
  const int pulses = engine::haptics::Count(engine::HapticImpact::Medium);
  Init();
  Start();
  Seconds(1.0);

  // Both touched in the same frame: each adds its own value.
  EXPECT_FLOAT_EQ(pet->fatValue(), 0.5f);
  EXPECT_EQ(front->state(), ItemEntity::State_Getted);
  EXPECT_EQ(beside->state(), ItemEntity::State_Getted);
  EXPECT_FALSE(front->node()->activeSelf());
  EXPECT_EQ(passed->state(), ItemEntity::State_Normal);
  EXPECT_TRUE(passed->node()->activeSelf());
  EXPECT_EQ(engine::haptics::Count(engine::HapticImpact::Medium), pulses + 2);

  engine::Node* fx = world.Find("Pick");
  ASSERT_NE(fx, nullptr);
  EXPECT_TRUE(fx->activeSelf());
  EXPECT_TRUE(
      testing_math::Near(fx->transform()->position(), front->transform()->position() + Vector3(0, 0.5f, -0.5f)));
  ASSERT_NE(fx->GetComponent<DelayDestroy>(), nullptr);
  Seconds(3.0);
  EXPECT_EQ(RootsNamed("Pick"), 0) << "gone 3 s after the bite";
}

class Blocks : public TrackPieces {
 protected:
  // A block trigger with two solid pieces on kinematic bodies below it.
  BlockEntity* AddBlock(float weight) {
    engine::Node* n = AddPiece("Block", "Block", {0.0f, 0.0f, 2.0f}, false, {2.0f, 1.0f, 0.5f});
    n->GetComponent<engine::BoxCollider>()->SetIsTrigger(true);
    for (float x : {-0.5f, 0.5f}) {
      // The pieces are children of the block's node, so the smash can be seen as children moving
      // from there to the dynamic widgets node.
      engine::Node* piece = AddPiece("Piece", "Default", {x, 0.0f, 2.0f}, true, Vector3(0.5f), n);
      piece->GetComponent<engine::BoxCollider>()->SetIsTrigger(false);
    }
    auto* block = n->AddComponent<BlockEntity>();
    block->weight = weight;
    return block;
  }
};

TEST_F(Blocks, AHeavyEnoughPetSmashesTheBlockIntoShrinkingPiecesThatGoAfterThreeSeconds) {
  BlockEntity* block = AddBlock(150.0f);
  Init();
  Start(1.0f);
  Seconds(1.0);
  // This is the block's own state and not the end of its node, which is still read further down.
  ASSERT_TRUE(block->destroyed());
  EXPECT_FALSE(pet->dead());
  engine::Node* flying = battle->dynamicWidgetsNode()->node();
  ASSERT_EQ(flying->childCount(), 2);
  EXPECT_EQ(block->node()->childCount(), 0) << "the block stays as an empty shell";
  for (const auto& piece : flying->children()) {
    auto* body = piece->GetComponent<engine::RigidBody>();
    EXPECT_FALSE(body->isKinematic());
    EXPECT_EQ(body->constraints(), engine::RigidbodyConstraints::None);
    EXPECT_NE(piece->GetComponent<TranslateAnim>(), nullptr);
    EXPECT_LT(piece->transform()->localScale().x, 1.0f);
    EXPECT_GT(piece->transform()->position().z, 2.0f) << "pushed away from the pet";
  }
  Seconds(3.0);
  EXPECT_EQ(flying->childCount(), 0);
}

TEST_F(Blocks, AHeavierBlockKillsThePet) {
  // The start is the same as in the smashing test and the weight alone differs: this pet beats 150
  // and loses to 300.
  BlockEntity* block = AddBlock(300.0f);
  Init();
  Start(1.0f);
  Seconds(1.0);
  EXPECT_FALSE(block->destroyed());
  EXPECT_TRUE(pet->dead());
}

TEST_F(Blocks, BombSwellsTheBlockSevenTimesInATenthOfASecond) {
  BlockEntity* block = AddBlock(150.0f);
  Init();
  // The sequence is started by hand, so the swelling is seen without a pet touching the block.
  block->StartSequence(block->Bomb(nullptr));
  Frames(2);
  const float midway = block->transform()->localScale().x;
  EXPECT_GT(midway, 1.0f);
  EXPECT_LT(midway, 7.0f);
  // Seven frames in all run past the end of the swelling, so the scale must stop at exactly 7 and
  // not overshoot.
  Frames(5);
  EXPECT_FLOAT_EQ(block->transform()->localScale().y, 7.0f);
}

TEST_F(TrackPieces, SpringPlateThrowsOnlyThePetUpAndForward) {
  Add<SpringPlateEntity>("Plate", "Default", {0.0f, 0.0f, 2.0f}, true, {4.0f, 1.0f, 1.0f});
  // On the pet's layer but without the pet's entity, on the plate from the start: passed over.
  engine::Node* stray = AddPiece("Stray", "Player", {1.5f, 0.0f, 2.0f}, false, Vector3(0.5f));
  stray->AddComponent<engine::RigidBody>()->SetUseGravity(false);
  const auto jumps = [&] {
    // The texts are held in one local, so that begin() and end() are sure to belong to the same
    // list.
    const auto texts = log.texts();
    return std::count(texts.begin(), texts.end(), "player jump");
  };
  Init();
  Start();
  // The stray piece overlaps the plate already, so these frames give it its chance to trigger a
  // jump before the pet arrives.
  Frames(2);
  EXPECT_EQ(jumps(), 0);
  Seconds(0.6);
  EXPECT_EQ(jumps(), 1);
  EXPECT_GT(pet->transform()->position().y, 0.1f);
}

TEST_F(TrackPieces, TripHitsChangeTheFeverGaugeAtMostOncePerThreeTenths) {
  auto* trip = Add<TripEntity>("Trip", "Default", {2.0f, 0.0f, 10.0f}, false);
  engine::Node* other = AddPiece("Other", "Default", {-2.0f, 0.0f, 10.0f}, false);
  Init();
  pet->UpdateFever(0.5f);
  // Builds just the parts of a collision set here, the node and its collider, and hands them to
  // the trip as physics would.
  const auto hit = [&](engine::Node* n) {
    engine::Collision c;
    c.node = n;
    c.collider = n->GetComponent<engine::BoxCollider>();
    trip->OnCollisionEnter(c);
  };
  Seconds(1.0);
  hit(other);
  EXPECT_FLOAT_EQ(pet->feverProgress(), 0.5f);
  // This hit counts although it comes at the same instant as the one before, so a hit by something
  // other than the pet does not start the pause.
  hit(pet->node());
  EXPECT_FLOAT_EQ(pet->feverProgress(), 0.4f);
  Seconds(0.2);
  hit(pet->node());
  EXPECT_FLOAT_EQ(pet->feverProgress(), 0.4f);
  // 0.2 + 0.12 = 0.32 s have passed since the hit that counted, just over the pause of 0.3 s. The
  // ignored hit in between did not restart it, or only 0.12 s would have passed and the gauge
  // would stay at 0.4.
  Seconds(0.12);
  hit(pet->node());
  EXPECT_FLOAT_EQ(pet->feverProgress(), 0.3f);
}

TEST_F(TrackPieces, PetRunningIntoATripObstacleLosesFever) {
  Add<TripEntity>("Trip", "Default", {0.0f, 0.0f, 2.0f}, false);
  Init();
  Start();
  // The gauge is filled first because a hit takes 0.1 away: one contact made by physics brings 0.5
  // to 0.4.
  pet->UpdateFever(0.5f);
  Seconds(1.0);
  EXPECT_FLOAT_EQ(pet->feverProgress(), 0.4f);
}

// The pet as the levels build it: its box a trigger, a solid ball carrying it on the ground. A
// light cone in its way trips it once and flies off the lane instead of being pushed along.
TEST_F(TrackPieces, ALightConeTripsThePetOnceAndIsKnockedOffItsPath) {
  petBox->SetIsTrigger(true);
  auto* ball = pet->node()->AddComponent<engine::SphereCollider>();
  // The heights are chosen to meet at y = 0: the ball's lowest point is 0.4 - 0.4, the ground's
  // top is -0.5 + 0.5 and the cone's base is 0.4 - 0.4. The pet therefore starts on the ground,
  // neither sunk in nor dropping.
  ball->SetRadius(0.4f);
  ball->SetCenter({0.0f, 0.4f, 0.0f});
  pet->Rigidbody()->SetUseGravity(true);
  AddPiece("Ground", "Ground", {0.0f, -0.5f, 0.0f}, false, {10.0f, 1.0f, 100.0f});
  engine::Node* cone = AddPiece("Cone", "Default", {0.0f, 0.4f, 3.0f}, false, {0.55f, 0.8f, 0.55f});
  // The body is what lets the cone be knocked away; the other trip obstacles here are given none.
  cone->AddComponent<engine::RigidBody>()->SetMass(0.6f);
  cone->AddComponent<TripEntity>();
  Init();
  Start();
  pet->UpdateFever(0.5f);
  Seconds(1.0);
  EXPECT_FLOAT_EQ(pet->feverProgress(), 0.4f);
  // Three more seconds are ten times the pause between hits, so a cone pushed along in front of
  // the pet would have cost more fever by now.
  Seconds(3.0);
  EXPECT_FLOAT_EQ(pet->feverProgress(), 0.4f) << "met once";
  // The side the cone flies to is left open, hence the absolute value.
  EXPECT_GT(std::abs(cone->transform()->position().x), 1.0f) << "off the pet's lane";
  EXPECT_GT(pet->transform()->position().z, 10.0f) << "the pet runs on";
}

TEST_F(TrackPieces, DustRisesForTheGroundAtMostOncePerThreeTenths) {
  engine::Node* fx = world.CreateNode("Dust");
  auto* smoke = Add<SmokeTrigger>("Smoke", "Default", {1.0f, 0.0f, 5.0f});
  // The effect is a live node in the world and not a template, so it counts as a root itself: 1
  // means no copies, 2 means one copy.
  smoke->fxpref = fx;
  engine::Node* ground = AddPiece("Ground", "Ground", {0.0f, -1.0f, 0.0f}, false);
  engine::Node* other = AddPiece("Other", "Default", {0.0f, -1.0f, 0.0f}, false);
  auto* groundCol = ground->GetComponent<engine::BoxCollider>();
  Frames(1);
  EXPECT_FALSE(fx->activeSelf()) << "the original is hidden";
  // A collider on another layer raises no dust and, as the next call shows, does not start the
  // pause either.
  smoke->OnTriggerEnter(other->GetComponent<engine::BoxCollider>());
  EXPECT_EQ(RootsNamed("Dust"), 1);
  smoke->OnTriggerEnter(groundCol);
  // This second call falls within the pause and adds nothing.
  smoke->OnTriggerEnter(groundCol);
  ASSERT_EQ(RootsNamed("Dust"), 2);
  // New roots go to the end of the list, so the last one is the copy just made. It stands 0.25
  // above the trigger and 0.5 ahead of it.
  engine::Node* copy = world.roots().back().get();
  EXPECT_TRUE(copy->activeSelf());
  EXPECT_TRUE(testing_math::Near(copy->transform()->position(), {1.0f, 0.25f, 5.5f}));
  Seconds(0.32);
  smoke->OnTriggerEnter(groundCol);
  EXPECT_EQ(RootsNamed("Dust"), 3);
  // The first copy is now 0.32 + 2.8 = 3.12 s old and gone, while the second is 2.8 s old and
  // still there, which with the original makes 2.
  Seconds(2.8);
  EXPECT_EQ(RootsNamed("Dust"), 2) << "the first copy lasted 3 s";
}

TEST_F(TrackPieces, WaterSplashesWhereThePetGoesInAndComesOut) {
  auto* water = Add<WaterEffectControl>("Water", "Default", {0.0f, 0.0f, 20.0f});
  water->water_effect = Effect("Splash");
  pet->transform()->SetPosition({1.0f, 2.0f, 3.0f});
  // The stretched height shows in the exit splash, which appears at y = 1: the pet's 2 less 1,
  // half of its y scale.
  pet->transform()->SetLocalScale({1.0f, 2.0f, 1.0f});
  auto* petCol = pet->GetComponent<engine::BoxCollider>();
  water->OnTriggerEnter(petCol);
  engine::Node* in = world.Find("Splash");
  ASSERT_NE(in, nullptr);
  EXPECT_TRUE(testing_math::Near(in->transform()->position(), {1.0f, 2.0f, 3.0f}));
  water->OnTriggerExit(petCol);
  engine::Node* out = world.roots().back().get();
  EXPECT_TRUE(testing_math::Near(out->transform()->position(), {1.0f, 1.0f, 3.0f}));
  // 270 degrees about x is the same turn as -90, read back in the range from 0 to 360.
  EXPECT_TRUE(testing_math::Near(out->transform()->eulerAngles(), {270.0f, 0.0f, 0.0f}, 1e-3f));
  // Both splashes began at the same moment, yet one is gone after 0.9 s and the other by 1.3 s, so
  // they have different lifetimes.
  Seconds(0.9);
  EXPECT_EQ(RootsNamed("Splash"), 1);
  Seconds(0.4);
  EXPECT_EQ(RootsNamed("Splash"), 0);
}

TEST_F(TrackPieces, OverlapCheckerListsTheCollidersOfItsLayersWhileInside) {
  auto* checker = world.CreateNode("Checker")->AddComponent<ColliderOverlapChecker>();
  EXPECT_NE(checker->GetComponent<engine::RigidBody>(), nullptr) << "so that its trigger reports";
  checker->checkLayer = engine::LayerMask::GetMask({"Enemy", "Block"});
  auto* enemy = AddPiece("E", "Enemy", Vector3(0.0f), false)->GetComponent<engine::BoxCollider>();
  auto* block = AddPiece("B", "Block", Vector3(0.0f), false)->GetComponent<engine::BoxCollider>();
  auto* ground = AddPiece("G", "Ground", Vector3(0.0f), false)->GetComponent<engine::BoxCollider>();
  // No frame runs in this test, so these direct calls are what fills the list. Of the four, the
  // ground is on an unchecked layer and the second enemy is a duplicate, which leaves 2.
  for (engine::Collider* c : {static_cast<engine::Collider*>(enemy), static_cast<engine::Collider*>(block),
                              static_cast<engine::Collider*>(ground), static_cast<engine::Collider*>(enemy)})
    checker->OnTriggerEnter(c);
  EXPECT_EQ(checker->overlapCollidersCount(), 2);
  checker->OnTriggerExit(enemy);
  // The ground was not in the list, and its exit must leave the block's entry alone.
  checker->OnTriggerExit(ground);
  ASSERT_EQ(checker->overlapCollidersCount(), 1);
  EXPECT_EQ(checker->overlapColliders()[0], block);
}

TEST_F(TrackPieces, SetPostionMovesTargetsOnlyWhenTheListsMatchAndMirrorsChildren) {
  auto* aid = world.CreateNode("Aid")->AddComponent<SetPostion>();
  engine::Node* a = world.CreateNode("A");
  engine::Node* b = world.CreateNode("B");
  engine::Node* c = world.CreateNode("C");
  a->transform()->SetPosition({1, 2, 3});
  aid->source = {a->transform(), a->transform()};
  aid->target = {b->transform()};
  // Two sources against one target: nothing moves, not even the pair that would match.
  aid->SetPosTo();
  EXPECT_EQ(b->transform()->position(), Vector3(0.0f));
  aid->target = {b->transform(), c->transform()};
  aid->SetPosTo();
  EXPECT_EQ(b->transform()->position(), Vector3(1, 2, 3));
  EXPECT_EQ(c->transform()->position(), Vector3(1, 2, 3));

  engine::Node* child = world.CreateNode("Child", aid->node());
  child->transform()->SetLocalPosition({2, 1, 1});
  // The sign of each child's local x is flipped, so (2, 1, 1) becomes (-2, 1, 1) with y and z
  // kept.
  aid->RevertX();
  EXPECT_EQ(child->transform()->localPosition(), Vector3(-2, 1, 1));
}

}  // namespace
