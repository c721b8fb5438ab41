#pragma once
// The pet's weight rules in one place, as pure functions: what a fat value weighs, what a meal and
// an attack do to the fat, who wins a fight, how hard the pet hits the boss and how much a meal, a
// smashed block or a beaten enemy fills the fever gauge. The entities, the action states and the
// win bot all reckon with these, so a rule changed here changes everywhere at once. The tuning
// that a level configuration may change comes in as arguments; the fixed numbers stand here.
namespace WeightRules {

// A pet with no fat weighs 100 kg and every unit of fat adds another 100 kg.
inline constexpr float kBaseWeight = 100.0f;
inline constexpr float kWeightPerFat = 100.0f;
// The share of its weight the pet takes off the boss's hit points with each blow.
inline constexpr float kBossBlowShare = 0.25f;
// Enemy and block weights count towards the fever gauge per 100 kg.
inline constexpr float kFeverWeightUnit = 100.0f;
// A dying pet sheds this much fat a frame.
inline constexpr float kDyingFatLossPerFrame = 0.01f;

// Kilograms.
constexpr float WeightOf(float fat) { return kBaseWeight + fat * kWeightPerFat; }

// Fat never goes below none.
constexpr float FatAfterMeal(float fat, float foodValue) {
  const float f = fat + foodValue;
  return f > 0.0f ? f : 0.0f;
}

// Every attack on an enemy or a block costs the share `attackCutFatBase` of the fat.
constexpr float FatAfterAttack(float fat, float attackCutFatBase) { return fat - attackCutFatBase * fat; }

// A fight is won at the opponent's weight or more: a tie goes to the pet.
constexpr bool PetWins(float petWeight, float opponentWeight) { return petWeight >= opponentWeight; }

// Hit points the boss loses to one blow of a pet of this weight (whole points, rounded down).
constexpr int BossBlow(float petWeight) { return static_cast<int>(petWeight * kBossBlowShare); }

// Fever gained by eating food of this value.
constexpr float FeverForMeal(float getItemAddFeverBase, float foodValue) { return getItemAddFeverBase * foodValue; }

// Fever gained by beating an enemy or smashing a block of this weight, in kilograms.
constexpr float FeverForWeight(float addFeverBase, float weight) { return addFeverBase * weight / kFeverWeightUnit; }

}  // namespace WeightRules
