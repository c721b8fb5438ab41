/*
 * Replaces the program's global operator new and delete with versions built on malloc and free.
 * The forms of new end in Allocate, which adds to two process-wide totals while the armed flag is
 * set. An AllocationCounter holds no data itself: its constructor zeroes the totals and sets the
 * flag, its destructor clears the flag, and its getters read the totals.
 */
#include "support/AllocationCounter.h"

#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <new>

namespace {

// These atomics are initialized at compile time, so allocations made while other globals are being
// constructed can already use them.
std::atomic<bool> g_armed{false};
std::atomic<std::uint64_t> g_count{0};
std::atomic<std::uint64_t> g_bytes{0};

// An alignment of 0 means an ordinary request. Counting comes before the allocation and the
// rounding, so failed requests count too and the bytes are those asked for.
void* Allocate(std::size_t size, std::size_t alignment = 0) {
  if (g_armed.load(std::memory_order_relaxed)) {
    g_count.fetch_add(1, std::memory_order_relaxed);
    g_bytes.fetch_add(size, std::memory_order_relaxed);
  }
  // malloc(0) may return null, which AllocateOrThrow would take for a lack of memory.
  if (size == 0) size = 1;
  // aligned_alloc wants a size that is a multiple of the alignment.
  if (alignment <= alignof(std::max_align_t)) return std::malloc(size);
  // For example, size 100 with alignment 64 gives 163 / 64 = 2, then 2 * 64 = 128 bytes.
  return std::aligned_alloc(alignment, (size + alignment - 1) / alignment * alignment);
}

// Used by the throwing forms. The nothrow forms call Allocate directly and pass its null on to the
// caller.
void* AllocateOrThrow(std::size_t size, std::size_t alignment = 0) {
  if (void* p = Allocate(size, alignment)) return p;
  throw std::bad_alloc();
}

}  // namespace

namespace testing_support {

AllocationCounter::AllocationCounter() {
  g_count.store(0);
  g_bytes.store(0);
  // Armed last, so zeroing cannot wipe out allocations already counted for this counter.
  g_armed.store(true);
}

AllocationCounter::~AllocationCounter() { g_armed.store(false); }

std::uint64_t AllocationCounter::count() const { return g_count.load(); }

std::uint64_t AllocationCounter::bytes() const { return g_bytes.load(); }

}  // namespace testing_support

void* operator new(std::size_t size) { return AllocateOrThrow(size); }
void* operator new[](std::size_t size) { return AllocateOrThrow(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return Allocate(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return Allocate(size); }
void* operator new(std::size_t size, std::align_val_t a) { return AllocateOrThrow(size, static_cast<std::size_t>(a)); }
void* operator new[](std::size_t size, std::align_val_t a) {
  return AllocateOrThrow(size, static_cast<std::size_t>(a));
}
void* operator new(std::size_t size, std::align_val_t a, const std::nothrow_t&) noexcept {
  return Allocate(size, static_cast<std::size_t>(a));
}
void* operator new[](std::size_t size, std::align_val_t a, const std::nothrow_t&) noexcept {
  return Allocate(size, static_cast<std::size_t>(a));
}

// free takes memory from both malloc and aligned_alloc, so the delete forms can ignore size and
// alignment.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept { std::free(p); }
