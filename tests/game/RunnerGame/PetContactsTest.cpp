// The pet with its colliders as the levels build it: a trigger box reaching a little forward and a
// solid ball below it, so whatever it runs into is reported once by each of them. One contact is
// still one fight, one smash and one event in the trace, and the fever ball, however heavy, meets
// what stands on its track.
#include "RunnerGame/BlockEntity.h"
#include "RunnerGame/BossEntity.h"
#include "RunnerGame/EnemyEntity.h"
#include "RunnerGame/ItemEntity.h"
#include "UtilityShared/GameTrace.h"
#include "WorldLevelFixture.h"
#include "engine/physics/SphereCollider.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

using engine::Vector3;

class PetContacts : public WorldLevelTest {
 protected:
  PetContacts() {
    petBox->SetIsTrigger(true);
    petBox->SetSize({0.8f, 1.1f, 0.8f});
    petBox->SetCenter({0.0f, 0.55f, 0.1f});
    auto* ball = pet->node()->AddComponent<engine::SphereCollider>();
    ball->SetRadius(0.4f);
    ball->SetCenter({0.0f, 0.4f, 0.0f});
    GameTrace::SetSink([this](std::string_view event, const GameTrace::Fields& fields) {
      events.emplace_back(std::string(event), fields);
    });
  }
  ~PetContacts() override { GameTrace::SetSink({}); }

  // A 1 m box standing on the track at z; roles on a kinematic body, a block on none (it has no
  // pieces here), as in the levels.
  engine::Node* Standing(const char* name, const char* layer, float z, bool body = true) {
    engine::Node* n = AddPiece(name, layer, {0.0f, 0.0f, z}, body);
    auto* box = n->GetComponent<engine::BoxCollider>();
    box->SetIsTrigger(true);
    box->SetCenter({0.0f, 0.5f, 0.0f});
    return n;
  }
  BlockEntity* AddBlock(float z, float weight) {
    auto* block = Standing("Block", "Block", z, false)->AddComponent<BlockEntity>();
    block->weight = weight;
    return block;
  }
  template <class Role>
  Role* AddRole(const char* name, const char* layer, float z, int weight) {
    auto* role = Standing(name, layer, z)->template AddComponent<Role>();
    role->maxHp = weight;
    return role;
  }
  std::vector<GameTrace::Fields> Events(const std::string& name) const {
    std::vector<GameTrace::Fields> out;
    for (const auto& [event, fields] : events)
      if (event == name) out.push_back(fields);
    return out;
  }

  std::vector<std::pair<std::string, GameTrace::Fields>> events;
};

// Fat 1 and a cut of a quarter: 0.75, 0.5625, 0.421875, 0.31640625 and 0.2373 after one cut at
// each block, so the fifth block of 123.7 kg is still smashed.
TEST_F(PetContacts, EveryBlockCostsOneFatCut) {
  config->attackCutFatBase = 0.25f;
  std::vector<BlockEntity*> blocks;
  for (int i = 0; i < 5; ++i) blocks.push_back(AddBlock(4.0f + 5.0f * i, i < 4 ? 100.0f : 123.7f));
  Init();
  Start(1.0f);
  Seconds(10.0);
  const auto smashed = Events("blockSmashed");
  const double weights[] = {175.0, 156.25, 142.1875, 131.640625, 123.73046875};
  ASSERT_EQ(smashed.size(), std::size(weights));
  for (std::size_t i = 0; i < smashed.size(); ++i) EXPECT_NEAR(smashed[i]["weight"], weights[i], 1e-3) << i;
  for (BlockEntity* block : blocks) EXPECT_TRUE(block->destroyed());
  EXPECT_FALSE(pet->dead());
  EXPECT_TRUE(Events("blockLost").empty());
}

// The enemy's trigger is entered again by the fallen pet (by its other collider, or as the body
// tumbles): the swing that asks for comes after the pet is dead, and strikes nothing.
TEST_F(PetContacts, AnEnemyThatKillsThePetStrikesOnce) {
  auto* enemy = AddRole<EnemyEntity>("Enemy", "Enemy", 3.0f, 300);
  Init();
  Start();
  Seconds(1.5);
  ASSERT_TRUE(pet->dead());
  enemy->OnTriggerPlayer(petBox);
  Seconds(1.5);
  EXPECT_EQ(Events("enemyLost").size(), 1u);
}

// In fever at 200 and at 500 kg: food, a 900 kg enemy, a 900 kg block and the boss on a straight
// track are each met once; the food feeds no fever, the enemy and the block are knocked out, and
// the boss empties the gauge.
class FeverBall : public PetContacts, public testing::WithParamInterface<float> {};

TEST_P(FeverBall, MeetsWhatStandsOnItsTrackOnceEach) {
  config->feverTime = 30.0f;   // lasts to the boss
  pet->fatAffectScale = 0.4f;  // the pet's growth as the levels set it
  pet->fatAffectColSize = 0.6f;
  auto* food = Standing("Food", "Default", 12.0f)->AddComponent<ItemEntity>();
  auto* enemy = AddRole<EnemyEntity>("Enemy", "Enemy", 20.0f, 900);
  enemy->fatAffectScale = 0.075f;  // a heavy enemy kept to its lane, as in the levels
  enemy->fatAffectColSize = 0.3f;
  BlockEntity* block = AddBlock(28.0f, 900.0f);
  auto* boss = AddRole<BossEntity>("Boss", "Boss", 36.0f, 2000);
  boss->fatAffectScale = 0.0f;
  boss->fatAffectColSize = 0.0f;
  Init();
  Start(GetParam());
  pet->UpdateFever(1.0f);

  float gauge = pet->feverProgress();
  for (int frame = 0; frame < 64 * 4 && food->state() == ItemEntity::State_Normal; ++frame) {
    gauge = pet->feverProgress();
    Frames(1);
  }
  EXPECT_EQ(food->state(), ItemEntity::State_Getted);
  EXPECT_LE(pet->feverProgress(), gauge) << "eating in fever feeds no fever";
  Seconds(6.0);

  EXPECT_TRUE(enemy->dead());
  EXPECT_TRUE(block->destroyed());
  EXPECT_EQ(pet->curTargetBoss.get(), boss);
  EXPECT_FALSE(pet->fever());
  EXPECT_FLOAT_EQ(pet->feverProgress(), 0.0f);
  EXPECT_FALSE(pet->dead());
  for (const char* event : {"food", "enemyBeaten", "blockSmashed", "bossMet", "feverOff"})
    EXPECT_EQ(Events(event).size(), 1u) << event;
}

INSTANTIATE_TEST_SUITE_P(Fat, FeverBall, testing::Values(1.0f, 4.0f));

}  // namespace
