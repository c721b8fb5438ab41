#pragma once
// Counts the heap allocations made through the global operator new while a counter is alive, on
// every thread. The test programs link AllocationCounter.cpp, which replaces the global operator
// new and delete; with no counter alive they cost one relaxed atomic load.
//
//   AllocationCounter counter;
//   world.RunFrames(100);
//   EXPECT_EQ(counter.count(), 0u);
#include <cstdint>

namespace testing_support {

class AllocationCounter {
 public:
  AllocationCounter();  // starts counting from zero; one counter at a time
  ~AllocationCounter();
  AllocationCounter(const AllocationCounter&) = delete;
  AllocationCounter& operator=(const AllocationCounter&) = delete;

  std::uint64_t count() const;
  // The bytes those allocations asked for, freed or not.
  std::uint64_t bytes() const;
};

}  // namespace testing_support
