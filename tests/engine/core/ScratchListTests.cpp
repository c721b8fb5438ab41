#include "engine/core/ScratchList.h"
#include "support/AllocationCounter.h"

#include <gtest/gtest.h>

#include <memory>

using engine::ScratchList;

namespace {

// Nested borrows get lists of their own; a list comes back empty, its elements released, and
// borrowing it again allocates nothing once it has grown.
TEST(ScratchLists, NestedBorrowsAreApartAndReturnedListsKeepTheirStorageButNotTheirElements) {
  auto held = std::make_shared<int>(7);
  {
    ScratchList<std::shared_ptr<int>> outer;
    outer->assign(100, held);
    {
      ScratchList<std::shared_ptr<int>> inner;
      EXPECT_NE(&*inner, &*outer);
      EXPECT_TRUE(inner->empty());
      inner->push_back(held);
    }
    EXPECT_EQ(outer->size(), 100u);
  }
  EXPECT_EQ(held.use_count(), 1);

  testing_support::AllocationCounter counter;
  for (int i = 0; i < 10; ++i) {
    ScratchList<std::shared_ptr<int>> outer;
    EXPECT_TRUE(outer->empty());
    outer->assign(100, held);
    ScratchList<std::shared_ptr<int>> inner;
    inner->push_back(held);
  }
  EXPECT_EQ(counter.count(), 0u);
}

}  // namespace
