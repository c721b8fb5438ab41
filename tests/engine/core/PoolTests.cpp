/*
 * Checks where pooled objects land in memory by comparing the addresses handed out. SlotPool is
 * first driven on its own with small slot sizes, then through World, where creating nodes and
 * adding components draws on the pools. The World tests follow addresses along one run of
 * components, from one world to the next, and through a destroy whose slot is still held by weak
 * references. The component classes are nearly empty because mostly their addresses matter.
 */
#include "engine/core/Pool.h"
#include "engine/core/ReflectionJson.h"
#include "engine/core/World.h"

#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#endif

using namespace engine;

namespace {

// Classes of their own, so that their pools start empty whatever other tests left behind.
class PoolStepper : public Component {
  ENGINE_COMPONENT(PoolStepper, Component)
 public:
  void Update() override { ++steps; }
  int steps = 0;
};
ENGINE_REGISTER_COMPONENT(PoolStepper, "PoolTestStepper") {}

class PoolTarget : public Component {
  ENGINE_COMPONENT(PoolTarget, Component)
};
ENGINE_REGISTER_COMPONENT(PoolTarget, "PoolTestTarget") {}

class PoolRecycled : public Component {
  ENGINE_COMPONENT(PoolRecycled, Component)
};
ENGINE_REGISTER_COMPONENT(PoolRecycled, "PoolTestRecycled") {}

// Signed distance in bytes from a to b; the casts to char make the subtraction count bytes, not
// objects.
std::ptrdiff_t Distance(const void* a, const void* b) {
  return static_cast<const char*>(b) - static_cast<const char*>(a);
}

TEST(SlotPool, HandsOutSlotsInOrderAndReusesFreedOnesFirstInFirstOut) {
  SlotPool pool(40, 8);
  std::vector<void*> slots;
  // Twenty slots use up the first slab of 8 and 12 of the 16 in the second, leaving 4 that were
  // never handed out.
  for (int i = 0; i < 20; ++i) slots.push_back(pool.Allocate());
  // Stops at index 7 because slots[7] and slots[8] lie in different slabs, and nothing fixes the
  // distance between two slabs.
  for (int i = 1; i < 8; ++i) EXPECT_EQ(Distance(slots[i - 1], slots[i]), 40) << i;  // the first slab
  EXPECT_EQ(pool.liveCount(), 20u);
  EXPECT_EQ(pool.capacity(), 24u);  // slabs of 8, then 16 slots

  // The order 3, 1, 10 is neither ascending nor the reverse of what is expected back, so a stack
  // or a sorted list would fail. The freed slots must also come before the 4 unused ones.
  pool.Free(slots[3]);
  pool.Free(slots[1]);
  pool.Free(slots[10]);
  EXPECT_EQ(pool.liveCount(), 17u);
  EXPECT_EQ(pool.Allocate(), slots[3]);
  EXPECT_EQ(pool.Allocate(), slots[1]);
  EXPECT_EQ(pool.Allocate(), slots[10]);
  EXPECT_EQ(Distance(slots[19], pool.Allocate()), 40);  // then fresh ones again
  EXPECT_EQ(pool.capacity(), 24u);
}

TEST(SlotPool, RoundsSlotsUpToHoldItsFreeListLink) {
  // With 8-byte pointers, 4 grows to 8 and 12 to 16, while 64 is a multiple already and stays as
  // it is.
  EXPECT_EQ(SlotPool(4, 4).slotSize(), sizeof(void*));
  EXPECT_EQ(SlotPool(12, 4).slotSize(), 2 * sizeof(void*));
  EXPECT_EQ(SlotPool(64, 32).slotSize(), 64u);
}

TEST(ScenePools, ComponentsOfOneClassSitSideBySideInCreationOrder) {
  World world;
  std::vector<PoolStepper*> steppers;
  for (int i = 0; i < 6; ++i) steppers.push_back(world.CreateNode("n")->AddComponent<PoolStepper>());
  // Measured rather than computed, since a slot holds more than the component itself.
  const std::ptrdiff_t stride = Distance(steppers[0], steppers[1]);
  EXPECT_GE(stride, static_cast<std::ptrdiff_t>(sizeof(PoolStepper)));
  EXPECT_LE(stride, static_cast<std::ptrdiff_t>(sizeof(PoolStepper) + 32));  // the shared_ptr counts
  for (int i = 2; i < 6; ++i) EXPECT_EQ(Distance(steppers[i - 1], steppers[i]), stride) << i;
  world.Frame();
  for (auto* s : steppers) EXPECT_EQ(s->steps, 1);
}

TEST(ScenePools, TheNextWorldTakesTheSlotsOfATornDownOneInCreationOrder) {
  auto build = [] {
    auto world = std::make_unique<World>();
    std::vector<const void*> slots;
    for (int i = 0; i < 6; ++i) slots.push_back(world->CreateNode("n")->AddComponent<PoolRecycled>());
    // The world is returned too, so that its components keep their slots until the caller resets
    // it.
    return std::pair(std::move(world), slots);
  };
  auto [first, firstSlots] = build();
  // The first world must be gone before the second is built, or its slots would still be taken.
  first.reset();
  auto [second, secondSlots] = build();
  // Vectors compare element by element, so the same slots in another order would fail.
  EXPECT_EQ(secondSlots, firstSlots);
}

TEST(ScenePools, AFreedSlotWaitsForItsLastRefBeforeItIsReused) {
  World world(std::make_unique<SimulatedClock>(0.02));
  Node* doomed = world.CreateNode("doomed");
  PoolTarget* target = doomed->AddComponent<PoolTarget>();
  const void* oldSlot = target;
  Ref<Node> nodeRef = doomed;
  Ref<PoolTarget> targetRef = target;
  world.Destroy(doomed);
  world.Frame();  // destroyed and released at the end of the frame
  ASSERT_FALSE(nodeRef);
  ASSERT_FALSE(targetRef);

  // While targetRef stands, none of forty new components may get the old slot, or the reference
  // could seem to come alive again with a stranger in it.
  for (int i = 0; i < 40; ++i) {
    Node* n = world.CreateNode("fresh");
    EXPECT_NE(static_cast<const void*>(n->AddComponent<PoolTarget>()), oldSlot);
    EXPECT_NE(static_cast<const void*>(n), nodeRef.get());
  }
  EXPECT_FALSE(nodeRef);
  EXPECT_FALSE(targetRef);

  targetRef = nullptr;  // now the slot can go back, and is the first one handed out again
  EXPECT_EQ(static_cast<const void*>(world.CreateNode("reuse")->AddComponent<PoolTarget>()), oldSlot);
}

#if defined(__SANITIZE_ADDRESS__)
TEST(ScenePools, AFreedObjectReadsAsFreedMemoryToTheAddressSanitizer) {
  World world;
  Node* n = world.CreateNode("n");
  // Both addresses are taken before the destroy; afterwards they are only asked about, not read
  // through.
  const void* component = n->AddComponent<PoolTarget>();
  const void* transform = n->transform();
  world.DestroyImmediate(n);
  world.Frame();
  EXPECT_TRUE(__asan_address_is_poisoned(component));
  EXPECT_TRUE(__asan_address_is_poisoned(transform));
}
#endif

}  // namespace
