/*
 * The pet is tested as the holder of the values that the rest of the battle reads: fat, weight,
 * fever gauge, speed and current target. Contacts are mostly delivered directly through the
 * fixture's Touch, so a test decides their order, and one test near the end lets the physics find
 * the contact. Flags and numbers are checked right after a call, while states, movement and timed
 * growth need frames, each 1/64 s long. That step is exact in binary, which lets tests count
 * frames up to a limit.
 */
#include "RunnerGame/PlayerEntity.h"

#include "Common/DelayDestroy.h"
#include "Common/RoleCtrl.h"
#include "RunnerGame/BlockEntity.h"
#include "RunnerGame/BossEntity.h"
#include "RunnerGame/EnemyEntity.h"
#include "RunnerGame/ItemEntity.h"
#include "RunnerGame/MActionStateType.h"
#include "game/RunnerGame/RunnerLevelFixture.h"

#include "engine/anim/Animator.h"
#include "engine/core/ReflectionJson.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/SkinnedMeshRenderer.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using PlayerEntityTest = RunnerLevelTest;

TEST_F(PlayerEntityTest, FatSetsWeightBodyScaleColliderAndRunSpeed) {
  struct Case {
    float fat, weight, shape0, shape1, scale, runSpeed;
  };
  // Fat f gives a weight of 100 + 100f, a scale of 1 + f and a run animation speed of 1 / (1 + f /
  // 2): for 1.5 that is 250, 2.5 and 1 / 1.75. The first shape fills up to 100 at fat 1 and the
  // second takes the rest, here 50. The order of the cases matters, since the second shape keeps
  // its 50 from the first case.
  const Case cases[] = {
      {1.5f, 250.0f, 100.0f, 50.0f, 2.5f, 0.5714286f},
      {0.5f, 150.0f, 50.0f, 50.0f, 1.5f, 0.8f},  // shape 1 is not reset on the way down
      {-0.3f, 100.0f, 0.0f, 50.0f, 1.0f, 1.0f},  // fat never goes below 0
  };
  Begin();
  engine::Animator* animator = pet->Animator();
  ASSERT_NE(animator, nullptr);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fat);
    pet->UpdateFat(c.fat, false);
    EXPECT_FLOAT_EQ(pet->weight(), c.weight);
    EXPECT_FLOAT_EQ(skin->GetBlendShapeWeight(0), c.shape0);
    EXPECT_FLOAT_EQ(skin->GetBlendShapeWeight(1), c.shape1);
    EXPECT_FLOAT_EQ(pet->transform()->localScale().x, c.scale);
    EXPECT_FLOAT_EQ(pet->transform()->localScale().y, c.scale);
    // Only the collider's depth grows, by one unit per unit of fat.
    EXPECT_FLOAT_EQ(petBox->size().x, 1.0f);
    EXPECT_FLOAT_EQ(petBox->size().z, 1.0f + pet->fatValue());
    EXPECT_NEAR(animator->GetFloat("RunSpeed"), c.runSpeed, 1e-6f);
    EXPECT_FLOAT_EQ(animator->GetFloat("Fat"), pet->fatValue());
    EXPECT_FLOAT_EQ(hud->weights.back(), c.weight);
  }
}

TEST_F(PlayerEntityTest, EatingAddsFatAtOnceAndGrowsTheBodyOverFourTenths) {
  ItemEntity* food = AddFood(0.2f);
  Begin();
  pet->OnGetItem(food);
  EXPECT_FLOAT_EQ(pet->weight(), 120.0f);
  EXPECT_FLOAT_EQ(hud->weights.back(), 120.0f);
  EXPECT_FLOAT_EQ(pet->feverProgress(), 0.05f);
  Frames(12);  // 0.1875 s: part of the way
  EXPECT_GT(skin->GetBlendShapeWeight(0), 0.0f);
  EXPECT_LT(skin->GetBlendShapeWeight(0), 20.0f);
  // Together 32 frames, or 0.5 s, so the growth of 0.4 s is over; fat of 0.2 ends at a shape
  // weight of 20.
  Frames(20);
  EXPECT_FLOAT_EQ(skin->GetBlendShapeWeight(0), 20.0f);
}

TEST_F(PlayerEntityTest, FeverGainsFromFoodEnemiesAndBlocks) {
  EnemyEntity* enemy = AddEnemy("Enemy", 5.0f, 150);
  BlockEntity* block = AddBlock(5.0f, 200.0f);
  ItemEntity* food = AddFood(0.2f);
  Begin();
  pet->OnKillEnemy(enemy);
  // Enemies and blocks give a thousandth of their weight: 150 adds 0.15 and 200 adds 0.2. The food
  // then adds 0.05.
  EXPECT_FLOAT_EQ(pet->feverProgress(), 0.15f);
  pet->OnHitBlock(block);
  EXPECT_FLOAT_EQ(pet->feverProgress(), 0.35f);
  pet->OnGetItem(food);
  EXPECT_FLOAT_EQ(pet->feverProgress(), 0.4f);
  EXPECT_FALSE(pet->fever());
}

TEST_F(PlayerEntityTest, FullGaugeRunsFeverForFeverTimeAtFeverSpeed) {
  config->feverTime = 1.0f;
  Begin();
  Frames(2);
  EXPECT_FLOAT_EQ(pet->speed(), 3.0f);
  // More than a full gauge is cut to 1. The flag and the speed change within the call, and the
  // state follows on the next frame.
  pet->UpdateFever(1.5f);
  EXPECT_TRUE(pet->fever());
  EXPECT_FLOAT_EQ(pet->feverProgress(), 1.0f);
  EXPECT_FLOAT_EQ(pet->speed(), 5.0f);
  Frames(1);
  EXPECT_EQ(PetState(), MActionStateType::fever);
  Frames(3);
  EXPECT_NEAR(pet->moveVec().z, 5.0f, 1e-5f);

  // Eating in fever adds fat and weight, no fever.
  ItemEntity* food = AddFood(0.4f);
  const float gauge = pet->feverProgress();
  pet->OnGetItem(food);
  EXPECT_FLOAT_EQ(pet->feverProgress(), gauge);
  EXPECT_FLOAT_EQ(hud->weights.back(), 140.0f);

  // The gauge drains by delta / feverTime each frame: a full gauge lasts 64 frames of 1/64 s.
  Frames(58);
  EXPECT_TRUE(pet->fever());
  Frames(3);
  EXPECT_FALSE(pet->fever());
  EXPECT_FLOAT_EQ(pet->speed(), 3.0f);
  Frames(2);
  EXPECT_EQ(PetState(), MActionStateType::run);
  // Leaving fever puts the normal body back, with the fat eaten meanwhile.
  EXPECT_FLOAT_EQ(pet->transform()->localScale().x, 1.4f);
  EXPECT_FLOAT_EQ(pet->transform()->localPosition().y, 0.0f);
}

// A level scene sets the run speed; fever lends the pet its own speed and gives the scene's back.
TEST_F(PlayerEntityTest, TheRunSpeedIsASceneSettingThatFeverGivesBack) {
  engine::ReadContext read(pet->node(), "level");
  // Loads the speed by its serialized name, as scene data would, and before Begin, so that the
  // battle starts with it.
  PlayerEntity::StaticType().Load(*pet, engine::Json{{"m_Speed", 4.5}}, read);
  Begin();
  Frames(2);
  EXPECT_NEAR(pet->moveVec().z, 4.5f, 1e-5f);
  pet->UpdateFever(1.0f);
  // Fever has a fixed speed and does not scale the scene's 4.5, so that value has to be kept
  // somewhere to be given back.
  EXPECT_FLOAT_EQ(pet->speed(), 5.0f);
  pet->UpdateFever(0.0f);
  EXPECT_FLOAT_EQ(pet->speed(), 4.5f);
}

TEST_F(PlayerEntityTest, FeverWithNoFeverTimeEndsOnTheNextFrame) {
  // The drain divides by this value, so 0 is its edge case: the gauge has to land on exactly 0 in
  // one frame, and a NaN would fail the check below.
  config->feverTime = 0.0f;
  Begin();
  pet->UpdateFever(1.0f);
  EXPECT_TRUE(pet->fever());
  Frames(1);
  EXPECT_FALSE(pet->fever());
  EXPECT_FLOAT_EQ(pet->feverProgress(), 0.0f);
}

TEST_F(PlayerEntityTest, SteeringEasesTheSidewaysSpeedAndClampsToTheTrack) {
  Begin();
  battle->OptPlayerMove({1.0f, 0.5f});
  Frames(1);
  // One physics step: 5% of the way to 0.3 x the drag.
  EXPECT_NEAR(pet->Rigidbody()->velocity().x, 0.05f * 0.3f, 1e-5f);
  battle->OptPlayerMove({-10.0f, 0.0f});
  // About 4.7 s, enough for the 5% steps to settle at 0.3 x -10 = -3. The position stops at the
  // track's edge, which is also -3 here, while the sideways speed is kept.
  Frames(300);
  EXPECT_NEAR(pet->Rigidbody()->velocity().x, -3.0f, 1e-3f);
  EXPECT_FLOAT_EQ(pet->transform()->localPosition().x, -3.0f);
  battle->OptPlayerStopMove();
  Frames(1);
  // Released, it eases back by the same 5% a step.
  EXPECT_NEAR(pet->Rigidbody()->velocity().x, -3.0f * 0.95f, 1e-3f);
}

TEST_F(PlayerEntityTest, SteeringIsIgnoredWhileFightingAndOutsideIdleRunFever) {
  EnemyEntity* enemy = AddEnemy("Enemy", 5.0f, 100);
  Begin();
  // Set by hand, without a contact, to show that having a target is enough to block steering.
  pet->curTargetEnemy = enemy;
  battle->OptPlayerMove({1.0f, 0.0f});
  Frames(5);
  EXPECT_FLOAT_EQ(pet->Rigidbody()->velocity().x, 0.0f);

  // Released first, so that the win state alone has to block the steering below.
  pet->curTargetEnemy = nullptr;
  pet->OnWinStep(1);
  Frames(1);
  ASSERT_EQ(PetState(), MActionStateType::win);
  battle->OptPlayerMove({1.0f, 0.0f});
  EXPECT_TRUE(pet->inStay());
  Frames(2);
  EXPECT_FLOAT_EQ(pet->Rigidbody()->velocity().x, 0.0f);
}

TEST_F(PlayerEntityTest, EnemyContactsAheadStartAFightAndLaterOnesWait) {
  EnemyEntity* first = AddEnemy("First", 2.0f, 100);
  EnemyEntity* second = AddEnemy("Second", 2.0f, 100);
  // At 0.25 the enemy is in front but too near to count as ahead, while 2.0 is far enough.
  EnemyEntity* close = AddEnemy("Close", 0.25f, 100);
  Begin();
  Touch(close);  // not ahead
  EXPECT_FALSE(pet->curTargetEnemy);
  Touch(first);
  EXPECT_EQ(pet->curTargetEnemy.get(), first);
  // The contact pairs both sides. The second enemy is not paired at all, so its own target stays
  // empty too.
  EXPECT_EQ(first->curTargetPlayer.get(), pet);
  Touch(second);
  EXPECT_EQ(pet->curTargetEnemy.get(), first);
  EXPECT_FALSE(second->curTargetPlayer);
  Frames(1);
  EXPECT_EQ(PetState(), MActionStateType::attack);
}

TEST_F(PlayerEntityTest, FeverKnocksOutWhatItTouches) {
  // Far ahead: a heavy enemy's body is large.
  EnemyEntity* heavy = AddEnemy("Heavy", 80.0f, 900);
  BlockEntity* block = AddBlock(80.0f, 900.0f);
  Begin();
  pet->UpdateFever(1.0f);
  Touch(heavy);
  EXPECT_TRUE(heavy->dead());
  EXPECT_FALSE(pet->curTargetEnemy);
  Touch(block);
  EXPECT_TRUE(block->destroyed());
  EXPECT_FALSE(pet->curTargetBlock);
  // Knock-outs add no fever; the gauge only drains.
  EXPECT_FLOAT_EQ(pet->feverProgress(), 1.0f);
  Frames(10);
  // At 100 against 900 the pet would lose an ordinary fight, so surviving shows that neither
  // contact led to one.
  EXPECT_FALSE(pet->dead());
}

TEST_F(PlayerEntityTest, BlockAheadIsTargetedAndAttacked) {
  BlockEntity* behind = AddBlock(-1.0f, 100.0f);
  BlockEntity* ahead = AddBlock(2.0f, 100.0f);
  Begin();
  Touch(behind);
  EXPECT_FALSE(pet->curTargetBlock);
  Touch(ahead);
  EXPECT_EQ(pet->curTargetBlock.get(), ahead);
  Frames(1);
  EXPECT_EQ(PetState(), MActionStateType::attack);
}

TEST_F(PlayerEntityTest, MeetingTheBossTurnsWeightIntoHitPointsThatSurviveItsBlows) {
  // Enemies and blocks must be ahead to be taken; the boss is taken even from behind.
  BossEntity* boss = AddBoss(-60.0f, 500);  // taken at any z
  Begin();
  pet->UpdateFat(0.125f, false);
  pet->UpdateFever(1.0f);
  hud->calls.clear();
  Touch(boss);
  EXPECT_EQ(pet->curTargetBoss.get(), boss);
  EXPECT_EQ(boss->curTargetPlayer.get(), pet);
  // Fat of 0.125 makes 112.5, cut to 112 whole hit points. The maximum has to be at least as high.
  EXPECT_EQ(pet->hp(), 112);
  EXPECT_GE(pet->maxHp, 112);
  EXPECT_FALSE(pet->fever());
  EXPECT_EQ(hud->calls, (std::vector<std::string>{"boss", "hide:Pet"}));

  // The weight label is gone: fat changes no longer reach the HUD.
  pet->UpdateFat(2.0f, false);
  EXPECT_EQ(hud->calls.size(), 2u);
  // A blow of 50 keeps the rest of the hit points brought to the fight.
  pet->ReceiveDamage(boss, 50);
  EXPECT_EQ(pet->hp(), 62);
  // Touching the same boss again must not turn the weight into hit points a second time, or the 50
  // lost would come back.
  Touch(boss);
  EXPECT_EQ(pet->hp(), 62);
}

TEST_F(PlayerEntityTest, SlidesToTheCentreLineAtTheBoss) {
  BossEntity* boss = AddBoss(60.0f, 500);
  Begin();
  // Two units off the centre line, so there is a way to slide; 40 frames give it 0.625 s.
  pet->transform()->SetLocalPosition({2.0f, 0.0f, 1.0f});
  Touch(boss);
  Frames(40);
  EXPECT_NEAR(pet->transform()->position().x, 0.0f, 1e-4f);
}

}  // namespace

namespace {

TEST_F(PlayerEntityTest, RunsIntoAnEnemyThroughThePhysicsTrigger) {
  EnemyEntity* enemy = AddEnemy("Enemy", 3.0f, 100);
  Begin();
  // In 60 frames the pet covers at most about 2.8 of the 3 units between the two centres, so a
  // contact can only come from the boxes meeting.
  Frames(60);  // 3 m/s: the boxes meet after about 0.7 s
  EXPECT_EQ(pet->curTargetEnemy.get(), enemy);
  EXPECT_NE(PetState(), MActionStateType::run);
}

TEST_F(PlayerEntityTest, HitEffectAppearsAheadOfThePetAndRemovesItself) {
  PutPrefab("Scene/Battle/Effects/HitFX");
  Begin();
  pet->UpdateFat(1.0f, false);
  pet->PlayHitFX();
  engine::Node* fx = world.Find("HitFX");
  ASSERT_NE(fx, nullptr);
  ASSERT_NE(fx->GetComponent<DelayDestroy>(), nullptr);
  // Measured before any frame runs, while the pet still stands where the effect was placed.
  const engine::Vector3 at = fx->transform()->position() - pet->transform()->position();
  EXPECT_NEAR(at.y, 1.0f, 1e-5f);
  EXPECT_NEAR(at.z, 1.2f + 0.5f, 1e-5f);
  // Just over three seconds, after which the effect's DelayDestroy must have removed the node.
  Frames(64 * 3 + 2);
  EXPECT_EQ(world.Find("HitFX"), nullptr);
}

}  // namespace
