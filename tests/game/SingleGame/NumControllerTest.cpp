/*
 * Checks that a NumController shows coin and diamond amounts on its two displays and follows
 * GameUser's announcements. Those events are static and outlive the world, so a destroyed counter
 * has to leave them empty.
 */
#include "SingleGame/NumController.h"

#include "SingleGame/GameUser.h"

#include "engine/core/Node.h"
#include "engine/core/World.h"

#include <gtest/gtest.h>

namespace {

// The counter follows the user's coin and diamond announcements while it lives, and only then.
TEST(NumController, FollowsTheUsersCoinsAndDiamondsUntilItIsDestroyed) {
  engine::World world;
  engine::Node* node = world.CreateUINode("Counter");
  NumShow* coins = world.CreateUINode("Coins", node)->AddComponent<NumShow>();
  NumShow* diamonds = world.CreateUINode("Diamonds", node)->AddComponent<NumShow>();
  auto* counter = node->AddComponent<NumController>();
  counter->coinText = coins;
  counter->diamondText = diamonds;
  // The first value goes to the coins and the second to the diamonds; the third appears on neither
  // display.
  counter->Init(5, 2, 9);
  EXPECT_EQ(coins->num(), 5.0f);
  EXPECT_EQ(diamonds->num(), 2.0f);

  world.Frame();
  GameUser::onUpdateCoin(37.5f);
  GameUser::onUpdateDiamond(4);
  EXPECT_EQ(coins->num(), 37.5f);
  EXPECT_EQ(diamonds->num(), 4.0f);

  world.DestroyImmediate(node);
  // A handler left behind would be called on a destroyed counter by the next announcement.
  EXPECT_TRUE(GameUser::onUpdateCoin.empty());
  EXPECT_TRUE(GameUser::onUpdateDiamond.empty());
}

// A counter without displays takes the announcements without harm.
TEST(NumController, WorksWithoutItsDisplays) {
  engine::World world;
  engine::Node* node = world.CreateUINode("Counter");
  // Both display pointers stay unset, so Init and the two handlers have to skip them.
  auto* counter = node->AddComponent<NumController>();
  counter->Init(1, 1, 1);
  world.Frame();
  GameUser::onUpdateCoin(3.0f);
  GameUser::onUpdateDiamond(3);
  world.DestroyImmediate(node);
  EXPECT_TRUE(GameUser::onUpdateCoin.empty());
}

}  // namespace
