#include "UtilityShared/AtomLock.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <thread>
#include <vector>

namespace {

TEST(AtomLock, KeepsThreadsOutOfEachOther) {
  AtomLock lock;
  long counter = 0;  // a plain int: only the lock keeps the increments whole
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t)
    threads.emplace_back([&] {
      for (int i = 0; i < 20000; ++i) lock.DoAction([&] { ++counter; });
    });
  for (auto& t : threads) t.join();
  EXPECT_EQ(counter, 80000);
}

TEST(AtomLock, ReleasesWhenTheActionThrowsAndIgnoresAMissingOne) {
  AtomLock lock;
  EXPECT_THROW(lock.DoAction([] { throw std::runtime_error("x"); }), std::runtime_error);
  lock.DoAction(nullptr);
  bool ran = false;
  lock.DoAction([&] { ran = true; });  // would spin forever if the throw had kept the lock
  EXPECT_TRUE(ran);
}

}  // namespace
