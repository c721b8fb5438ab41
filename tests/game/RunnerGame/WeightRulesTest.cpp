/*
 * Checks the arithmetic of a run on hand-worked numbers: fat to kilograms, meals and attacks,
 * fights, blows to the boss, and fever.
 */
#include "RunnerGame/WeightRules.h"

#include <gtest/gtest.h>

namespace {

using namespace WeightRules;

TEST(WeightRules, FatWeighsOneHundredKilogramsAUnitOnTopOfOneHundred) {
  EXPECT_FLOAT_EQ(WeightOf(0.0f), 100.0f);
  EXPECT_FLOAT_EQ(WeightOf(1.5f), 250.0f);
}

TEST(WeightRules, MealsAddFatButNeverBelowNoneAndAttacksCutAShare) {
  EXPECT_FLOAT_EQ(FatAfterMeal(0.5f, 0.2f), 0.7f);
  EXPECT_FLOAT_EQ(FatAfterMeal(0.1f, -0.3f), 0.0f);  // a trip costs at most all the fat
  // 0.1 of 1.5 is 0.15: 1.35 left, 235 kg.
  EXPECT_FLOAT_EQ(FatAfterAttack(1.5f, 0.1f), 1.35f);
  // A share of no fat is nothing, so the result stays at 0.
  EXPECT_FLOAT_EQ(FatAfterAttack(0.0f, 0.1f), 0.0f);
}

// Equal weight is enough to win and there is no tolerance below it: 0.01 kg less already loses.
TEST(WeightRules, ATieGoesToThePet) {
  EXPECT_TRUE(PetWins(150.0f, 150.0f));
  EXPECT_TRUE(PetWins(150.01f, 150.0f));
  EXPECT_FALSE(PetWins(149.99f, 150.0f));
}

TEST(WeightRules, TheBossLosesAQuarterOfThePetsWeightInWholePoints) {
  struct Case {
    float weight;
    int blow;
  };
  const Case cases[] = {{100.0f, 25}, {219.46f, 54}, {103.9f, 25}, {0.0f, 0}};  // 54.865 and 25.975 round down
  for (const Case& c : cases) EXPECT_EQ(BossBlow(c.weight), c.blow) << c.weight;
}

TEST(WeightRules, FeverGrowsWithTheFoodsValueAndWithWeightPerHundredKilograms) {
  // The two arguments multiply: 0.25 times 0.2 is 0.05.
  EXPECT_FLOAT_EQ(FeverForMeal(0.25f, 0.2f), 0.05f);
  // 0.1 a 100 kg: a 150 kg block gives 0.15, a 300 kg enemy 0.3.
  EXPECT_FLOAT_EQ(FeverForWeight(0.1f, 150.0f), 0.15f);
  EXPECT_FLOAT_EQ(FeverForWeight(0.1f, 300.0f), 0.3f);
}

}  // namespace
