#pragma once
// Nodes: the objects of a scene. A node has a name, a layer (0-31), an active flag, exactly one
// transform (always its first component) and an ordered list of components; nodes form a tree
// whose roots belong to the world.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <typeinfo>
#include <vector>

namespace engine {

class World;
class ComponentType;

class Node final : public Object {
 public:
  // Use World::CreateNode / Node::Create; nodes are always owned by the tree (or a builder).
  Node(World& world, std::string name, bool rect);
  ~Node() override;

  // A new root node (or child of parent) in the current world.
  static Node* Create(std::string name, Node* parent = nullptr);

  World& world() const { return *m_world; }
  const std::string& name() const { return m_name; }
  void SetName(std::string name) { m_name = std::move(name); }
  const std::string& tag() const { return m_tag; }
  void SetTag(std::string tag) { m_tag = std::move(tag); }
  int layer() const { return m_layer; }
  void SetLayer(int layer);

  bool activeSelf() const { return m_activeSelf; }
  bool activeInHierarchy() const { return m_activeInHierarchy; }
  void SetActive(bool active);

  // Kept when a scene loads (applies to the node's root).
  void SetDontDestroyOnLoad();
  bool dontDestroyOnLoad() const { return m_dontDestroyOnLoad; }
  // Left out of hierarchy dumps.
  void SetHidden(bool hidden) { m_hidden = hidden; }
  bool hidden() const { return m_hidden; }

  Transform* transform() const { return m_transform; }
  RectTransform* rectTransform() const { return m_transform->AsRect(); }

  // ---- components --------------------------------------------------------------------------
  template <class T>
  T* AddComponent() {
    auto c = MakeComponent<T>();
    T* raw = c.get();
    Attach(std::move(c));
    return raw;
  }
  // By registered short name; null (with an error line) for unknown or abstract types.
  Component* AddComponent(std::string_view typeName);
  Component* AddComponent(const ComponentType& type);

  // `c` as a T when it is one (subclasses match), else null. A registered component class is
  // recognised by its registered type, which is much cheaper than dynamic_cast; interfaces and
  // unregistered subclasses fall back to it.
  template <class T>
  static T* As(Component* c) {
    if constexpr (requires { T::StaticType(); }) {
      const ComponentType& t = T::StaticType();
      if (t.cppType() == std::type_index(typeid(T))) return c->type().IsA(t) ? static_cast<T*>(c) : nullptr;
    }
    return dynamic_cast<T*>(c);
  }

  // The first component that is a T (subclasses match).
  template <class T>
  T* GetComponent() const {
    for (const auto& c : m_components)
      if (!c->destroyed())
        if (auto* t = As<T>(c.get())) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : m_components)
      if (!c->destroyed())
        if (auto* t = As<T>(c.get())) out.push_back(t);
    return out;
  }
  // Self first, then descendants depth first; inactive nodes are skipped unless asked for.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !m_activeInHierarchy) return nullptr;
    if (auto* t = GetComponent<T>()) return t;
    for (const auto& ch : m_children)
      if (auto* t = ch->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    CollectInChildren<T>(out, includeInactive);
    return out;
  }
  // The same into `out` (emptied first), whose storage a caller asking every frame keeps.
  template <class T>
  void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
    out.clear();
    CollectInChildren<T>(out, includeInactive);
  }
  // Self first, then the ancestors.
  template <class T>
  T* GetComponentInParent() const {
    for (const Node* n = this; n; n = n->m_parent)
      if (auto* t = n->GetComponent<T>()) return t;
    return nullptr;
  }
  const std::vector<std::shared_ptr<Component>>& components() const { return m_components; }

  // ---- hierarchy ---------------------------------------------------------------------------
  Node* parent() const { return m_parent; }
  const std::vector<std::shared_ptr<Node>>& children() const { return m_children; }
  int childCount() const { return static_cast<int>(m_children.size()); }
  Node* GetChild(int index) const;
  Node* Find(std::string_view path) const;
  // keepWorld: keep the world pose; otherwise keep the local values. A null parent makes a root.
  void SetParent(Node* parent, bool keepWorld = true);
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  bool IsChildOf(const Node* ancestor) const;
  Node* root();
  // "Root/Child/Leaf"
  std::string Path() const;
  // In the world's tree (a root or below one), as opposed to a tree still being built.
  bool attached() const { return m_attached; }

  // Sends a named message with one argument to every component that registered a handler.
  // Returns how many handled it. Inactive nodes receive nothing.
  int SendMessage(std::string_view message, const std::string& argument = {});

  // Once tracked, the node puts itself on the world's list of changed nodes (World::TakeChangedNodes)
  // when its world pose or scale changes, through an ancestor too, or its layer does.
  void TrackChanges();

 private:
  friend class World;
  friend class Transform;
  friend class RectTransform;

  void Attach(std::shared_ptr<Component> c);
  template <class T>
  void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !m_activeInHierarchy) return;
    for (const auto& c : m_components)
      if (!c->destroyed())
        if (auto* t = As<T>(c.get())) out.push_back(t);
    for (const auto& ch : m_children) ch->CollectInChildren<T>(out, includeInactive);
  }
  // Recomputes activeInHierarchy below this node and delivers the hooks that follow from it.
  void UpdateActivation();
  void CollectActivation(bool parentActive, std::vector<Node*>& changed);
  void SetAttachedRecursive(bool attached);
  std::shared_ptr<Node> DetachFromParent();
  // Sets the parent and the transform's cached copy of the parent's transform together.
  void LinkParent(Node* parent);
  void ReportChange() {
    if (m_transform->m_nodeTracked && m_changeSlot < 0) ListChange();
  }
  void ListChange();
  void StopTracking() { m_transform->m_nodeTracked = false; }
  // After m_children changed: the transform walks them only when there are some.
  void ChildrenChanged() { m_transform->m_hasChildren = !m_children.empty(); }

  // The flags first, where they fill Object's padding.
  bool m_activeSelf = true;
  bool m_activeInHierarchy = false;
  bool m_attached = false;
  bool m_dontDestroyOnLoad = false;
  bool m_hidden = false;
  int m_layer = 0;
  World* m_world;
  std::string m_name;
  std::string m_tag = "Untagged";
  Node* m_parent = nullptr;
  Transform* m_transform = nullptr;
  std::vector<std::shared_ptr<Component>> m_components;
  std::vector<std::shared_ptr<Node>> m_children;
  int m_changeSlot = -1;  // index in the world's list of changed nodes
};

template <class T>
T* Component::GetComponent() const {
  return m_node ? m_node->GetComponent<T>() : nullptr;
}

}  // namespace engine
