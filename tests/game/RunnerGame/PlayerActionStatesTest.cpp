#include "RunnerGame/ActionStatePlayerAttack.h"

#include "Common/RoleCtrl.h"

#include "RunnerGame/BlockEntity.h"
#include "RunnerGame/BossEntity.h"
#include "RunnerGame/EnemyEntity.h"
#include "RunnerGame/MActionStateType.h"
#include "game/RunnerGame/RunnerLevelFixture.h"

#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/SkinnedMeshRenderer.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using PlayerActionStatesTest = RunnerLevelTest;

// The pet weighs 100 plus 100 per unit of fat, and the attack first takes the share `cut` off the
// fat. With fat 0.5 and cut 0.1, 0.45 is left: 145 against 150 loses. With fat 1 and the same cut,
// 190 beats 185.
struct EnemyFight {
  float fat, cut;
  int enemyWeight;
  bool petWins;
};

class EnemyFightTest : public RunnerLevelTest, public testing::WithParamInterface<EnemyFight> {};

TEST_P(EnemyFightTest, HeavierOrEqualPetBeatsTheEnemyALighterOneFalls) {
  const EnemyFight& c = GetParam();
  config->attackCutFatBase = c.cut;
  EnemyEntity* enemy = AddEnemy("Enemy", 50.0f, c.enemyWeight);
  Begin();
  pet->UpdateFat(c.fat, false);
  // Both sides of a head-on meeting: the pet takes the enemy as its target, the enemy swings back.
  Touch(enemy);
  enemy->OnTriggerPlayer(petBox);
  Frames(1);
  ASSERT_EQ(PetState(), MActionStateType::attack);
  // The cut is already taken on entering the attack, before the blow compares the weights.
  EXPECT_FLOAT_EQ(pet->fatValue(), c.fat * (1.0f - c.cut));
  Frames(40);
  EXPECT_EQ(enemy->dead(), c.petWins);
  EXPECT_EQ(pet->dead(), !c.petWins);
  // A won fight gives fever by the enemy's weight.
  EXPECT_FLOAT_EQ(pet->feverProgress(), c.petWins ? 0.1f * c.enemyWeight / 100.0f : 0.0f);
  // The target has to be released whoever wins, since a pet that still has one does not take the
  // next enemy.
  EXPECT_FALSE(pet->curTargetEnemy);
  EXPECT_EQ(PetState(), c.petWins ? MActionStateType::run : MActionStateType::die);
}

INSTANTIATE_TEST_SUITE_P(Weights, EnemyFightTest,
                         testing::Values(EnemyFight{0.5f, 0.0f, 150, true},    // the test is "at least"
                                         EnemyFight{0.5f, 0.0f, 151, false},   // the enemy's blow kills it
                                         EnemyFight{0.5f, 0.1f, 150, false},   // heavy enough only before the cut
                                         EnemyFight{1.0f, 0.1f, 185, true}));  // still heavy enough after it

struct BlockFight {
  float blockWeight;
  bool smashed;
};

class BlockFightTest : public RunnerLevelTest, public testing::WithParamInterface<BlockFight> {};

TEST_P(BlockFightTest, BlockIsSmashedByEqualWeightAndKillsALighterPet) {
  const BlockFight& c = GetParam();
  // Without a cut the pet weighs 150 throughout, so the two cases lie exactly at the limit and
  // half a unit above it. A comparison in whole numbers would miss the second.
  config->attackCutFatBase = 0.0f;
  BlockEntity* block = AddBlock(50.0f, c.blockWeight);
  Begin();
  pet->UpdateFat(0.5f, false);
  Touch(block);
  Frames(20);  // past the blow at 0.28 s
  EXPECT_EQ(block->destroyed(), c.smashed);
  EXPECT_EQ(pet->dead(), !c.smashed);
  EXPECT_FLOAT_EQ(pet->feverProgress(), c.smashed ? 0.1f * c.blockWeight / 100.0f : 0.0f);
  Frames(20);
  EXPECT_EQ(PetState(), c.smashed ? MActionStateType::run : MActionStateType::die);
  EXPECT_FALSE(pet->curTargetBlock);
}

INSTANTIATE_TEST_SUITE_P(Weights, BlockFightTest, testing::Values(BlockFight{150.0f, true}, BlockFight{150.5f, false}));

TEST_F(PlayerActionStatesTest, BlowsOnTheBossDealAQuarterOfTheWeightAndCutNoFat) {
  BossEntity* boss = AddBoss(50.0f, 1000);
  Begin();
  // The quarter is 57.5 and hit points are whole numbers, so each blow takes 57: 943 are left
  // after the first and 886 after the second.
  pet->UpdateFat(1.3f, false);  // 230 kg: 57.5 per blow, truncated
  Touch(boss);
  battle->OptPlayerAttack();
  Frames(20);
  EXPECT_EQ(boss->hp(), 1000 - 57);
  EXPECT_FLOAT_EQ(pet->fatValue(), 1.3f);
  Frames(20);
  ASSERT_EQ(PetState(), MActionStateType::run);
  // The boss stays the target after a blow, so the button alone starts the next attack without a
  // new contact.
  battle->OptPlayerAttack();
  Frames(20);
  EXPECT_EQ(boss->hp(), 1000 - 2 * 57);
  EXPECT_TRUE(pet->curTargetBoss);
}

TEST_F(PlayerActionStatesTest, AttackButtonWorksOnlyFromIdleAndRun) {
  Begin();
  pet->OnWinStep(1);
  Frames(1);
  battle->OptPlayerAttack();
  Frames(1);
  EXPECT_EQ(PetState(), MActionStateType::win);
  // The pending sign is checked as well as the state: an attack request left there could still
  // take effect later.
  EXPECT_EQ(pet->playerActionFSM()->sign(), MActionStateType::win);
}

TEST_F(PlayerActionStatesTest, AKillingHitWhileRunningPassesThroughHitTakenIntoDieInOneFrame) {
  Begin();
  Frames(1);
  ASSERT_EQ(PetState(), MActionStateType::run);
  pet->ReceiveDeadlyDamage(nullptr);
  Frames(1);
  EXPECT_EQ(PetState(), MActionStateType::die);
  // Hit taken stopped the pet on the way.
  EXPECT_TRUE(pet->inStay());
  EXPECT_TRUE(pet->fail());
  EXPECT_FALSE(pet->Rigidbody()->isKinematic());
}

TEST_F(PlayerActionStatesTest, TheDeadPetShrinksToNoFatWithoutTellingTheHud) {
  Begin();
  pet->UpdateFat(0.05f, false);
  // Counted after the fat change above, so any weight sent while the pet shrinks would raise the
  // number.
  const std::size_t weightsBefore = hud->weights.size();
  pet->ReceiveDeadlyDamage(nullptr);
  Frames(2);
  EXPECT_EQ(hud->calls.back(), "hide:Pet");
  Frames(10);
  EXPECT_FLOAT_EQ(pet->fatValue(), 0.0f);
  EXPECT_FLOAT_EQ(pet->weight(), 100.0f);
  EXPECT_EQ(hud->weights.size(), weightsBefore);
}

TEST_F(PlayerActionStatesTest, FeverReachedDuringAnAttackStartsOnceTheAttackIsOver) {
  EnemyEntity* enemy = AddEnemy("Enemy", 50.0f, 100);
  Begin();
  Touch(enemy);
  Frames(1);
  ASSERT_EQ(PetState(), MActionStateType::attack);
  pet->UpdateFever(1.0f);
  Frames(5);
  EXPECT_EQ(PetState(), MActionStateType::attack);
  // With the six frames before, this makes 36, or 0.5625 s: just past the end of the attack, with
  // a few frames for the changes of state.
  Frames(30);  // the attack ends at 0.5 s, then idle, then fever
  EXPECT_EQ(PetState(), MActionStateType::fever);
}

TEST_F(PlayerActionStatesTest, FeverSpinsTheModelAndShowsItsOwnBody) {
  Begin();
  pet->UpdateFat(1.0f, false);
  pet->UpdateFever(1.0f);
  Frames(40);
  ASSERT_EQ(PetState(), MActionStateType::fever);
  EXPECT_FLOAT_EQ(skin->GetBlendShapeWeight(0), 20.0f);
  EXPECT_FLOAT_EQ(skin->GetBlendShapeWeight(1), 0.0f);
  // The ball is the model's look: it floats 0.6 + 0.5 x fat up at (0.8 s, s, s), s = 1.5, while the
  // pet's node, with its colliders, stays on the track at its run size (2 at fat 1).
  engine::Transform* model = pet->rc()->transform();
  EXPECT_NEAR(model->position().y, 1.1f, 1e-5f);
  EXPECT_NEAR(model->lossyScale().x, 0.8f * 1.5f, 1e-5f);
  EXPECT_NEAR(model->lossyScale().y, 1.5f, 1e-5f);
  EXPECT_FLOAT_EQ(pet->transform()->localPosition().y, 0.0f);
  EXPECT_FLOAT_EQ(pet->transform()->localScale().y, 2.0f);
  EXPECT_FLOAT_EQ(petBox->size().z, 2.0f);
  const engine::Quaternion before = pet->rc()->transform()->localRotation();
  Frames(1);
  // Full spin: 20 degrees a frame about the model's x axis.
  const float turned = engine::quat::Angle(before, pet->rc()->transform()->localRotation());
  EXPECT_NEAR(turned, 20.0f, 1e-2f);

  pet->UpdateFever(0.0f);
  Frames(2);
  EXPECT_NE(PetState(), MActionStateType::fever);
  EXPECT_FLOAT_EQ(engine::quat::Angle(engine::quat::Identity(), pet->rc()->transform()->localRotation()), 0.0f);
  EXPECT_FLOAT_EQ(skin->GetBlendShapeWeight(0), 100.0f);
  EXPECT_FLOAT_EQ(pet->transform()->localScale().x, 2.0f);
  EXPECT_FLOAT_EQ(model->position().y, 0.0f);
  EXPECT_EQ(model->localScale(), engine::Vector3(1.0f));
}

}  // namespace
