#pragma once
// Base of everything that lives in the scene (nodes and components) and the weak reference that
// every cross-reference uses. A Ref reads as null as soon as its target is destroyed, whether the
// memory is still around (destroyed at once, freed at the end of the frame) or gone.
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>

namespace engine {

class World;

class Object : public std::enable_shared_from_this<Object> {
 public:
  Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  virtual ~Object() = default;

  // True once destroyed (immediately, or at the end of the frame it was destroyed in).
  bool destroyed() const { return m_destroyed; }
  // Unique for the process, never reused.
  std::uint64_t instanceId() const { return m_instanceId; }

 private:
  std::uint64_t m_instanceId;

 protected:
  friend class World;
  friend class Node;
  // Last: a subclass's first small fields fill the padding after it.
  bool m_destroyed = false;
};

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* p) : m_ptr(p) {
    if (p) m_weak = static_cast<const Object*>(p)->weak_from_this();
  }
  template <class U>
  requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.get())) {}

  T* get() const {
    if (!m_ptr || m_weak.expired() || m_ptr->destroyed()) return nullptr;
    return m_ptr;
  }
  T* operator->() const {
    T* p = get();
    assert(p && "dereferencing a null or destroyed Ref");
    return p;
  }
  T& operator*() const { return *operator->(); }
  explicit operator bool() const { return get() != nullptr; }
  operator T*() const { return get(); }

  friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
  friend bool operator==(const Ref& a, std::nullptr_t) { return a.get() == nullptr; }
  // Raw pointers both plain and const: one exact match each, so that no comparison has to choose
  // between this and comparing the converted pointers.
  friend bool operator==(const Ref& a, T* b) { return a.get() == b; }
  friend bool operator==(const Ref& a, const T* b) requires(!std::is_const_v<T>) { return a.get() == b; }

 private:
  T* m_ptr = nullptr;
  std::weak_ptr<const Object> m_weak;
};

template <class T>
Ref(T*) -> Ref<T>;

}  // namespace engine
