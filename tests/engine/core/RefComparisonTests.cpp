#include "engine/core/World.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

using engine::Node;
using engine::Ref;

// Every way game code compares a weak reference with a pointer, written so that a comparison two
// operators could serve fails to compile rather than pick one.
TEST(RefComparison, ComparesWithPlainAndConstPointersEitherWay) {
  engine::World world;
  Node* a = world.CreateNode("a");
  Node* b = world.CreateNode("b");
  const Node* constA = a;
  std::vector<Ref<Node>> refs{a, b};
  Ref<Node> r = a;

  EXPECT_TRUE(r == a);
  EXPECT_TRUE(a == r);
  EXPECT_TRUE(r != b);
  EXPECT_TRUE(r == constA);
  EXPECT_TRUE(r == Ref<Node>(a));
  EXPECT_EQ(std::find(refs.begin(), refs.end(), b) - refs.begin(), 1);

  world.DestroyImmediate(a);
  EXPECT_TRUE(r == nullptr);
  EXPECT_FALSE(r == constA);  // a destroyed target reads null, whatever the memory still holds
  EXPECT_EQ(std::find(refs.begin(), refs.end(), b) - refs.begin(), 1);
}

}  // namespace
