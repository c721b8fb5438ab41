/*
 * Hands out equal slots under a mutex, taking freed ones first and otherwise cutting the next from
 * the newest slab. The free list lives inside the freed slots themselves, so a slot must be able
 * to hold a pointer. Slabs go back to the heap only in the destructor.
 */
#include "engine/core/Pool.h"

#include <algorithm>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
// A free slot reads as freed memory to the address sanitizer, as it would if the heap held it.
#define ENGINE_POISON(p, n) ASAN_POISON_MEMORY_REGION(p, n)
#define ENGINE_UNPOISON(p, n) ASAN_UNPOISON_MEMORY_REGION(p, n)
#else
#define ENGINE_POISON(p, n) ((void)(p), (void)(n))
#define ENGINE_UNPOISON(p, n) ((void)(p), (void)(n))
#endif

namespace engine {

namespace {
constexpr std::size_t kFirstSlabSlots = 8;
constexpr std::size_t kLargestSlabBytes = std::size_t{64} << 10;

// RoundUp(20, 8) is 27 / 8 * 8 = 24; `to` must not be zero.
std::size_t RoundUp(std::size_t n, std::size_t to) { return (n + to - 1) / to * to; }
}  // namespace

SlotPool::SlotPool(std::size_t slotSize, std::size_t alignment)
    : m_slotSize(RoundUp(std::max(slotSize, sizeof(FreeSlot)), std::max(alignment, alignof(FreeSlot)))),
      m_alignment(std::max(alignment, alignof(FreeSlot))),
      m_nextSlabSlots(kFirstSlabSlots) {}

SlotPool::~SlotPool() {
  for (void* slab : m_slabs) ::operator delete(slab, std::align_val_t(m_alignment));
}

void SlotPool::AddSlab() {
  const std::size_t slots = m_nextSlabSlots;
  char* slab = static_cast<char*>(::operator new(slots* m_slotSize, std::align_val_t(m_alignment)));
  m_slabs.push_back(slab);
  ENGINE_POISON(slab, slots * m_slotSize);
  m_fresh = slab;
  m_freshEnd = slab + slots * m_slotSize;
  m_capacity += slots;
  // With 1 KiB slots, slabs grow from 8 slots to 16, 32 and 64; 64 slots reach 64 KiB, so the
  // count stays there.
  if (slots * m_slotSize < kLargestSlabBytes) m_nextSlabSlots = slots * 2;
}

void* SlotPool::Allocate() {
  std::lock_guard lock(m_mutex);
  void* slot;
  if (m_freeHead) {
    FreeSlot* head = m_freeHead;
    ENGINE_UNPOISON(head, sizeof(FreeSlot));
    m_freeHead = head->next;
    // The tail must go with the last free slot, or Free would append to a slot already in use.
    if (!m_freeHead) m_freeTail = nullptr;
    slot = head;
  } else {
    if (m_fresh == m_freshEnd) AddSlab();
    slot = m_fresh;
    m_fresh += m_slotSize;
  }
  ENGINE_UNPOISON(slot, m_slotSize);
  ++m_live;
  return slot;
}

void SlotPool::Free(void* slot) {
  if (!slot) return;
  std::lock_guard lock(m_mutex);
  auto* freed = static_cast<FreeSlot*>(slot);
  freed->next = nullptr;
  ENGINE_POISON(freed, m_slotSize);
  if (m_freeTail) {
    // The old tail is poisoned like other free slots, so its link is opened just for this write.
    ENGINE_UNPOISON(m_freeTail, sizeof(FreeSlot));
    m_freeTail->next = freed;
    ENGINE_POISON(m_freeTail, sizeof(FreeSlot));
  } else {
    m_freeHead = freed;
  }
  m_freeTail = freed;
  --m_live;
}

std::size_t SlotPool::liveCount() const {
  std::lock_guard lock(m_mutex);
  return m_live;
}

std::size_t SlotPool::capacity() const {
  std::lock_guard lock(m_mutex);
  return m_capacity;
}

}  // namespace engine
