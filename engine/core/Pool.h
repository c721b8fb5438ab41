#pragma once
// Dense storage for the scene's objects. Each class of node, transform and component gets its own
// pool of equal slots carved from large slabs, handed out in creation order, so that the frame
// loop, stepping components in the order they were enabled, streams through memory instead of
// hopping over the heap, and touches no node or unrelated object on the way.
//
// Objects stay shared_ptr-owned: std::allocate_shared with a PoolAllocator puts the counts and the
// object in one slot. A slot goes back to its pool only when the last weak reference lets go of
// it, so a reused slot never answers for an old Ref: a Ref keeps its (destroyed) slot until it is
// dropped.
#include <cstddef>
#include <memory>
#include <mutex>
#include <new>
#include <vector>

namespace engine {

class SlotPool {
 public:
  SlotPool(std::size_t slotSize, std::size_t alignment);
  ~SlotPool();
  SlotPool(const SlotPool&) = delete;
  SlotPool& operator=(const SlotPool&) = delete;

  void* Allocate();
  void Free(void* slot);

  std::size_t slotSize() const { return m_slotSize; }
  // Slots handed out and not freed yet.
  std::size_t liveCount() const;
  // Slots in every slab, live or free: the pool keeps its high-water mark for the next scene.
  std::size_t capacity() const;

 private:
  struct FreeSlot {
    FreeSlot* next;
  };
  void AddSlab();

  const std::size_t m_slotSize;
  const std::size_t m_alignment;
  std::size_t m_nextSlabSlots;  // slabs start small (most classes have few objects) and double
  mutable std::mutex m_mutex;   // the last weak reference may be dropped on any thread
  std::vector<void*> m_slabs;
  char* m_fresh = nullptr;  // next never-used slot of the newest slab
  char* m_freshEnd = nullptr;
  // Freed slots are reused first in, first out: a scene torn down frees its objects roughly in
  // creation order, and the next scene then takes them in that order again.
  FreeSlot* m_freeHead = nullptr;
  FreeSlot* m_freeTail = nullptr;
  std::size_t m_live = 0;
  std::size_t m_capacity = 0;
};

// One pool per allocated type, alive until the process ends: objects may be released during
// static destruction, after any static pool would have gone.
template <class T>
SlotPool& PoolOf() {
  static SlotPool* pool = new SlotPool(sizeof(T), alignof(T));
  return *pool;
}

// A standard allocator over the pools, for std::allocate_shared. Single objects come from the
// pool of their type (after rebinding, the shared_ptr's block holding the object); arrays, which
// allocate_shared never asks for, from the heap.
template <class T>
struct PoolAllocator {
  using value_type = T;

  PoolAllocator() = default;
  template <class U>
  PoolAllocator(const PoolAllocator<U>&) {}

  T* allocate(std::size_t n) {
    if (n == 1) return static_cast<T*>(PoolOf<T>().Allocate());
    return std::allocator<T>().allocate(n);
  }
  void deallocate(T* p, std::size_t n) {
    if (n == 1)
      PoolOf<T>().Free(p);
    else
      std::allocator<T>().deallocate(p, n);
  }

  template <class U>
  friend bool operator==(const PoolAllocator&, const PoolAllocator<U>&) {
    return true;
  }
};

// A pooled, shared_ptr-owned T.
template <class T, class... Args>
std::shared_ptr<T> MakePooled(Args&&... args) {
  return std::allocate_shared<T>(PoolAllocator<T>(), std::forward<Args>(args)...);
}

}  // namespace engine
