// A shipped level played on its own (no bot, no screen), steered from a fixed script of moves: once
// it runs, its frames allocate nothing on the heap, through eating, fights and fever alike.
#include "Common/ResourceManager.h"
#include "RunnerGame/BattleLevelBuilder.h"
#include "RunnerGame/EnemyEntity.h"
#include "RunnerGame/MBattleController.h"
#include "RunnerGame/MBattleDataConfig.h"
#include "RunnerGame/PlayerEntity.h"
#include "engine/assets/Resources.h"
#include "engine/core/World.h"
#include "support/AllocationCounter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr double kFrame = 1.0 / 60.0;

class SteadyLevelFrame : public ::testing::Test {
 protected:
  SteadyLevelFrame() { engine::resources::SetRoot(std::filesystem::path(PETRUN_SOURCE_DIR) / "Assets/Resources"); }

  // Map `map` built as the battle screen builds it and started.
  MBattleController* Start(int map) {
    world.LoadScene("Scene/Battle/LevelPlay");
    MBattleDataConfig* tuning = ResourceManager::Load<MBattleDataConfig>("Scene/Battle/LevelConfig").Instantiate();
    auto data = std::make_shared<GameBattleData>();
    data->level = map;
    data->mapId = map;
    MBattleController* level = tuning ? BattleLevelBuilder::Build(data, 1, nullptr, tuning) : nullptr;
    if (!level) return nullptr;
    world.Frame();
    level->GameStart();
    return level;
  }

  engine::World world{std::make_unique<engine::SimulatedClock>(kFrame)};
};

TEST_F(SteadyLevelFrame, APlayedLevelAllocatesNothingPerFrameThroughEatingFightsAndFever) {
  MBattleController* level = Start(3);
  ASSERT_TRUE(level);
  PlayerEntity* pet = level->me();
  ASSERT_TRUE(pet);
  // Side to side across the track, slowly: the pet meets food, blocks and enemies in every lane.
  auto steer = [&](long frame) { level->OptPlayerMove({std::sin(static_cast<float>(frame) * 0.02f), 1.0f}); };
  constexpr int kWarmUp = 60, kCounted = 600;
  for (int f = 0; f < kWarmUp; ++f) {
    steer(f);
    world.Frame();
  }
  std::vector<std::uint64_t> allocations;
  bool ate = false, fever = false;
  float fat = pet->fatValue();
  for (int f = kWarmUp; f < kWarmUp + kCounted && level->state() == BattleController::State_Gaming; ++f) {
    steer(f);
    testing_support::AllocationCounter counter;
    world.Frame();
    allocations.push_back(counter.count());
    ate = ate || pet->fatValue() > fat;
    fat = pet->fatValue();
    fever = fever || pet->fever();
  }
  int beaten = 0;
  for (const auto& enemy : level->enemyEntities()) beaten += enemy && enemy->dead() ? 1 : 0;
  EXPECT_TRUE(ate);
  EXPECT_GT(beaten, 0);
  EXPECT_TRUE(fever);
  std::string allocating;
  for (std::size_t i = 0; i < allocations.size(); ++i)
    if (allocations[i]) allocating += " " + std::to_string(kWarmUp + i) + ":" + std::to_string(allocations[i]);
  EXPECT_EQ(allocating, "") << "frame:allocations over " << allocations.size() << " frames";
}

}  // namespace
