#include "Common/RoleCtrl.h"
#include "RunnerGame/BossEntity.h"
#include "RunnerGame/EnemyEntity.h"
#include "RunnerGame/MActionStateType.h"
#include "SingleGame/ActionState.h"
#include "WorldLevelFixture.h"
#include "engine/render/Mesh.h"
#include "engine/render/SkinnedMeshRenderer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using engine::Vector3;

class Enemies : public WorldLevelTest {
 protected:
  EnemyEntity* AddEnemy(Vector3 position, int weight) {
    auto* enemy = Add<EnemyEntity>("Enemy", "Enemy", position);
    enemy->maxHp = weight;
    return enemy;
  }
  BossEntity* AddBoss(Vector3 position, int weight) {
    auto* boss = Add<BossEntity>("Boss", "Boss", position);
    boss->maxHp = weight;
    return boss;
  }
  static int StateOf(const RoleEntity* role) { return role->curAction() ? role->curAction()->stateId() : -1; }
};

// The enemy's blow alone, 0.3 s into its attack, on a pet standing where the case puts it, far
// enough to the side that the two never touch.
struct BlowCase {
  float petFat;
  int enemyWeight;
  float aheadOfPet;
  bool fever;
  bool petDies;
};

class EnemyBlow : public Enemies, public testing::WithParamInterface<BlowCase> {};

TEST_P(EnemyBlow, KillsOnlyALighterPetStillBehindItAndNotInFever) {
  const BlowCase& c = GetParam();
  pet->transform()->SetPosition({-2.5f, 0.0f, 0.0f});
  EnemyEntity* enemy = AddEnemy({2.5f, 0.0f, c.aheadOfPet}, c.enemyWeight);
  Init();
  Start(c.petFat);  // states keep the battle clock, which runs from the start
  pet->StopMove();
  if (c.fever) pet->UpdateFever(1.0f);
  Frames(1);
  enemy->transform()->SetPosition({2.5f, 0.0f, pet->transform()->position().z + c.aheadOfPet});
  enemy->InputActionSign(ActionStateType::attack);
  Seconds(0.26);
  EXPECT_FALSE(pet->dead()) << "the blow lands at 0.3 s";
  Seconds(0.1);
  EXPECT_EQ(pet->dead(), c.petDies);
}

INSTANTIATE_TEST_SUITE_P(Cases, EnemyBlow,
                         testing::Values(BlowCase{1.0f, 200, 1.0f, false, false},   // as heavy: survives
                                         BlowCase{1.0f, 201, 1.0f, false, true},    // lighter: killed
                                         BlowCase{1.0f, 201, 0.26f, false, true},   // just in front
                                         BlowCase{1.0f, 201, 0.25f, false, false},  // level with the pet
                                         BlowCase{1.0f, 201, -1.0f, false, false},  // behind it
                                         BlowCase{0.0f, 300, 1.0f, true, false}));  // in fever

TEST_F(Enemies, PetRunningIntoEnemiesBeatsTheLighterAndDiesAgainstTheHeavier) {
  EnemyEntity* light = AddEnemy({0.0f, 0.0f, 3.0f}, 150);
  Init();
  Start(1.0f);  // 200 kg, 190 after its attack's fat cut
  Seconds(1.5);
  EXPECT_TRUE(light->dead());
  EXPECT_FALSE(pet->dead());
  EXPECT_EQ(light->curTargetPlayer, pet);

  // 181 kg after the next cut: one more than that is too heavy.
  EnemyEntity* heavy = AddEnemy({0.0f, 0.0f, pet->transform()->position().z + 2.0f}, 182);
  heavy->Init(nullptr, config);
  Seconds(1.5);
  EXPECT_FALSE(heavy->dead());
  EXPECT_TRUE(pet->dead());
}

TEST_F(Enemies, FeverKnocksOutAHeavyEnemyAtOnce) {
  // Three times the authored size: far enough ahead not to touch the pet before the start.
  EnemyEntity* heavy = AddEnemy({0.0f, 0.0f, 8.0f}, 300);
  Init();
  Start();
  pet->UpdateFever(1.0f);
  Seconds(1.0);
  EXPECT_TRUE(heavy->dead());
  EXPECT_FALSE(pet->dead());
}

TEST_F(Enemies, DefeatedEnemyLeavesPlayFliesForwardAndGoesAfterThreeSeconds) {
  EnemyEntity* enemy = AddEnemy({0.0f, 0.0f, 3.0f}, 100);
  BossEntity* boss = AddBoss({-2.0f, 0.0f, 50.0f}, 100);
  Init();
  enemy->ReceiveDeadlyDamage(nullptr);
  boss->ReceiveDeadlyDamage(nullptr);
  Frames(2);
  EXPECT_EQ(StateOf(enemy), ActionStateType::die);
  EXPECT_EQ(enemy->node()->layer(), battle->layerIgnoreRaycast());
  EXPECT_FALSE(enemy->Rigidbody()->isKinematic());
  EXPECT_EQ(enemy->Rigidbody()->constraints(), engine::RigidbodyConstraints::FreezeRotation);
  EXPECT_FALSE(enemy->Collider()->isTrigger());
  EXPECT_EQ(hud->calls, (std::vector<std::string>{"hide:Enemy", "hide:Boss"}));
  Seconds(1.0);
  EXPECT_GT(enemy->transform()->position().z, 4.0f) << "pushed forward";
  EXPECT_NEAR(boss->transform()->position().z, 50.0f, 1e-3f) << "the boss is not pushed";
  EXPECT_TRUE(enemy->node()->activeSelf());
  Seconds(2.1);
  EXPECT_FALSE(enemy->node()->activeSelf());
  EXPECT_FALSE(boss->node()->activeSelf());
}

// A dead enemy turns solid and tumbles about for three seconds; the pet runs on through it.
TEST_F(Enemies, ADeadHeavyEnemyNoLongerStandsInThePetsWay) {
  AddPiece("Ground", "Ground", {0.0f, -0.5f, 0.0f}, false, {10.0f, 1.0f, 100.0f});
  EnemyEntity* enemy = AddEnemy({0.0f, 0.0f, 10.0f}, 400);  // four times the authored size
  Init();
  Start();
  pet->UpdateFever(1.0f);
  Seconds(1.8);
  ASSERT_TRUE(enemy->dead());
  Seconds(1.0);
  EXPECT_GT(pet->transform()->position().z, enemy->transform()->position().z + 1.0f);
  EXPECT_GT(pet->transform()->position().z, 13.0f) << "never held up";
}

TEST_F(Enemies, BodyGrowsWithWeight) {
  auto* body = world.CreateNode("Body")->AddComponent<engine::SkinnedMeshRenderer>();
  auto mesh = std::make_shared<engine::Mesh>();
  mesh->SetVertices({Vector3(0.0f)});
  mesh->AddBlendShape({"Fat", 100.0f, {Vector3(1.0f)}, {}});
  mesh->AddBlendShape({"Fatter", 100.0f, {Vector3(1.0f)}, {}});
  body->SetSharedMesh(mesh);
  EnemyEntity* enemy = AddEnemy({0.0f, 0.0f, 10.0f}, 250);
  enemy->skinnedMesh = body;
  Init();
  EXPECT_FLOAT_EQ(body->GetBlendShapeWeight(0), 100.0f);
  EXPECT_FLOAT_EQ(body->GetBlendShapeWeight(1), 50.0f);
  EXPECT_FLOAT_EQ(enemy->transform()->localScale().x, 2.5f);
  EXPECT_EQ(enemy->boxCollider()->size(), Vector3(1.0f, 1.0f, 2.5f));
  enemy->UpdateFat(100.0f);
  EXPECT_FLOAT_EQ(enemy->transform()->localScale().y, 1.0f);
  EXPECT_EQ(enemy->boxCollider()->size(), Vector3(1.0f));
}

TEST_F(Enemies, ModelShowsFromTwoBehindToThirtyFiveAheadOfThePet) {
  // An authored model below the enemy: the role takes its controller as its model.
  engine::Node* n = AddPiece("Enemy", "Enemy", {2.0f, 0.0f, 36.0f}, true);
  world.CreateNode("Model", n)->AddComponent<RoleCtrl>();
  auto* enemy = n->AddComponent<EnemyEntity>();
  Init();
  engine::Node* model = enemy->rc()->node();
  struct Case {
    float z;
    bool shown;
  };
  for (const Case& c : {Case{36.0f, false}, Case{35.0f, true}, Case{-2.0f, true}, Case{-2.5f, false}}) {
    enemy->transform()->SetPosition({2.0f, 0.0f, c.z});
    Frames(1);
    EXPECT_EQ(model->activeSelf(), c.shown) << c.z;
  }
}

TEST_F(Enemies, PatrolTurnsInsideTheLevelBoundsAndStopsOnceThePetMadeContact) {
  EnemyEntity* enemy = AddEnemy({0.0f, 0.0f, 20.0f}, 100);
  enemy->moveHorizontal = true;
  Init();
  Frames(1);
  const auto x = [&] { return enemy->transform()->position().x; };
  const float x0 = x();
  Frames(5);
  EXPECT_NEAR(x(), x0 - 5 * 2.0f * static_cast<float>(kFrame), 1e-4f) << "starts walking left at moveHorSpeed";
  // Past minX + 0.5 it turns right, and past maxX - 0.5 left again, each on the next frame.
  enemy->transform()->SetPosition({kMinX + 0.4f, 0.0f, 20.0f});
  Frames(2);
  EXPECT_NEAR(x(), kMinX + 0.4f, 1e-4f);
  enemy->transform()->SetPosition({kMaxX - 0.4f, 0.0f, 20.0f});
  Frames(2);
  EXPECT_NEAR(x(), kMaxX - 0.4f, 1e-4f);
  Frames(1);
  EXPECT_LT(x(), kMaxX - 0.4f);
  enemy->curTargetPlayer = pet;
  const float stoppedAt = x();
  Frames(5);
  EXPECT_EQ(x(), stoppedAt);
}

// The boss of 300 kg against a pet of 250 kg: 62 per blow of the pet, 50 per blow of the boss.
class BossFight : public Enemies {
 protected:
  void MeetBoss() {
    boss = AddBoss({0.0f, 0.0f, 8.0f}, 300);  // its body is three times the authored size
    // Only the timer strikes here, not the contact as well.
    boss->isCanAttack = false;
    Init();
    Start(1.5f);
    while (!pet->curTargetBoss) Frames(1);
    pet->StopMove();  // the boss's body stops the pet in a level
  }
  BossEntity* boss = nullptr;
};

TEST_F(BossFight, BossStrikesOnItsTimerAndThePetSurvivesFourBlows) {
  MeetBoss();
  EXPECT_EQ(pet->hp(), 250);
  Seconds(1.7);
  EXPECT_EQ(pet->hp(), 250) << "the first blow lands about 1.5 s + 0.3 s after contact";
  Seconds(0.2);
  EXPECT_EQ(pet->hp(), 200);
  Seconds(4.6);  // 6.5 s: three more, about 1.52 s apart
  EXPECT_EQ(pet->hp(), 50);
  EXPECT_FALSE(pet->dead());
  Seconds(1.5);
  EXPECT_TRUE(pet->dead());
  EXPECT_FALSE(pet->win());
}

TEST_F(BossFight, FiveBlowsOfThePetKillTheBossAndWinTheLevel) {
  MeetBoss();
  boss->attackInterval = 100.0f;  // the pet's blows alone
  for (int blow = 1; blow <= 5; ++blow) {
    pet->OptAttack();
    Seconds(0.34);
    EXPECT_EQ(boss->hp(), std::max(0, 300 - 62 * blow)) << blow;
    if (blow < 5) EXPECT_EQ(StateOf(boss), ActionStateType::byHit);
    Seconds(0.22);
  }
  EXPECT_TRUE(boss->dead());
  Frames(2);
  EXPECT_TRUE(pet->win());
  Seconds(0.3);
  EXPECT_TRUE(battle->battleFinished());
  EXPECT_TRUE(battle->GetBattleResult()->win);
}

}  // namespace
