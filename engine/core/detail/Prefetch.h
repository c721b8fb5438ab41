#pragma once
// Cache prefetching for the world's walks over lists of objects scattered over the heap: each
// loop fetches what it is about to use a few entries ahead, in stages (what one stage reads has
// arrived by the next), so that the cost per entry stays flat once a scene outgrows the caches.
// Only the core sources include this.
#include "engine/core/Component.h"
#include "engine/core/Node.h"
#include "engine/core/Transform.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine::core_detail {

inline void FetchLines(const void* p, int lines) {
  for (int i = 0; i < lines; ++i) __builtin_prefetch(static_cast<const char*>(p) + 64 * i);
}

// Every line that [begin, end) touches.
inline void FetchSpan(const void* begin, const void* end) {
  auto line = reinterpret_cast<std::uintptr_t>(begin) & ~std::uintptr_t{63};
  for (; line < reinterpret_cast<std::uintptr_t>(end); line += 64)
    __builtin_prefetch(reinterpret_cast<const void*>(line));
}

// Hooks mostly move their component's transform: the loop reads the component's head (class,
// transform, hook state), the hook the class's first own fields after it, and the move the
// transform's pose and world cache (the last fields of a Transform, all it touches of it).
inline void FetchHookAhead(const std::vector<Component*>& items, std::size_t i) {
  const std::size_t n = items.size();
  if (i + 10 < n && items[i + 10]) FetchSpan(items[i + 10], reinterpret_cast<const char*>(items[i + 10]) + 128);
  if (i + 5 < n && items[i + 5] && items[i + 5]->transform()) {
    const Transform* t = items[i + 5]->transform();
    FetchSpan(&t->localPosition(), reinterpret_cast<const char*>(t) + sizeof(Transform));
  }
}

// Whoever takes the changed nodes looks at their components.
inline void FetchChangedAhead(const std::vector<Node*>& list, std::size_t i) {
  const std::size_t n = list.size();
  if (i + 12 < n && list[i + 12]) FetchLines(list[i + 12], 4);
  if (i + 8 < n && list[i + 8]) {
    FetchLines(list[i + 8]->components().data(), 1);
    FetchLines(list[i + 8]->transform(), 4);
  }
  if (i + 4 < n && list[i + 4])
    for (const auto& c : list[i + 4]->components()) FetchLines(c.get(), 2);
}

}  // namespace engine::core_detail
