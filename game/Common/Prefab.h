#pragma once
// A loaded object template whose root carries a T (any template when T is engine::Node). What the
// resource manager hands out for templates: callers build copies of it with Instantiate.
#include "engine/core/Node.h"
#include "engine/core/Template.h"

#include <memory>
#include <type_traits>
#include <utility>

template <class T>
class Prefab {
 public:
  Prefab() = default;
  explicit Prefab(std::shared_ptr<engine::Template> asset) : m_Asset(std::move(asset)) {}

  explicit operator bool() const { return m_Asset != nullptr; }
  const std::shared_ptr<engine::Template>& asset() const { return m_Asset; }

  // A new copy under parent (a root without one): its root's T, or the root node itself.
  T* Instantiate(engine::Node* parent = nullptr) const {
    if (!m_Asset) return nullptr;
    engine::Node* root = engine::Instantiate(*m_Asset, parent);
    if (!root) return nullptr;
    if constexpr (std::is_same_v<T, engine::Node>)
      return root;
    else
      return root->GetComponent<T>();
  }

 private:
  std::shared_ptr<engine::Template> m_Asset;
};
