#include "RunnerGame/LevelContext.h"

#include "RunnerGame/ItemEntity.h"
#include "game/RunnerGame/RunnerLevelFixture.h"

#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsSettings.h"

#include <gtest/gtest.h>

namespace {

using LevelContextTest = RunnerLevelTest;

TEST_F(LevelContextTest, TheControllerFillsItOnceAtSetUpAndEveryEntityBelowSharesIt) {
  const std::shared_ptr<const LevelContext> level = battle->levelContext();
  ASSERT_TRUE(level);
  EXPECT_EQ(level->layers.player, engine::LayerMask::NameToLayer("Player")) << "layers from the start";
  EXPECT_EQ(level->layers.block, engine::LayerMask::NameToLayer("Block"));
  EXPECT_EQ(level->pet.get(), nullptr) << "the rest comes with the set-up";
  Begin();
  EXPECT_EQ(level->pet.get(), pet);
  EXPECT_EQ(level->config.get(), config);
  EXPECT_EQ(level->hud(), hud);
  EXPECT_FLOAT_EQ(level->minX, -3.0f);
  EXPECT_FLOAT_EQ(level->maxX, 3.0f);
  EXPECT_EQ(pet->level(), level.get());
  EXPECT_EQ(battle->levelContext(), level) << "one context for the level's life";
}

// A pet and a food item outside any level, handed a context of their own.
TEST_F(LevelContextTest, AnEntityHandedAContextNeedsNoLevel) {
  auto level = std::make_shared<LevelContext>();
  level->layers = LevelLayers::Resolve();
  level->config = config;
  level->hudComponent = hud;
  level->minX = -1.0f;
  level->maxX = 1.0f;
  engine::Node* petNode = world.CreateNode("LoosePet");
  petNode->SetLayer(level->layers.player);
  auto* petCollider = petNode->AddComponent<engine::BoxCollider>();
  auto* loose = petNode->AddComponent<PlayerEntity>();
  engine::Node* foodNode = world.CreateNode("LooseFood");
  foodNode->transform()->SetPosition({0.0f, 0.0f, 2.0f});
  auto* food = foodNode->AddComponent<ItemEntity>();
  food->value = 0.2f;

  food->OnTriggerEnter(petCollider);
  EXPECT_FLOAT_EQ(loose->fatValue(), 0.0f) << "outside a level and with no context, nothing is eaten";

  loose->SetLevel(level);
  loose->Init(nullptr, config);
  food->SetLevel(level);
  food->OnTriggerEnter(petCollider);
  EXPECT_FLOAT_EQ(loose->weight(), 120.0f);
  ASSERT_FALSE(hud->weights.empty()) << "the context's HUD hears of it";
  EXPECT_FLOAT_EQ(hud->weights.back(), 120.0f);
  // 0.25 fever per unit of food value.
  EXPECT_FLOAT_EQ(loose->feverProgress(), 0.05f);
  loose->transform()->SetLocalPosition({4.0f, 0.0f, 0.0f});
  loose->ClampPos();
  EXPECT_FLOAT_EQ(loose->transform()->localPosition().x, 1.0f) << "the context's bounds";
}

}  // namespace
