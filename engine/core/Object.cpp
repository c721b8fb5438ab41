/*
 * Numbers objects from an atomic counter, so concurrent constructions get different ids.
 */
#include "engine/core/Object.h"

#include <atomic>

namespace engine {

namespace {
std::atomic<std::uint64_t> g_nextInstanceId{1};
}

Object::Object() : m_instanceId(g_nextInstanceId++) {}

}  // namespace engine
