/*
 * Keeps the node tree, the component lists and the active flags in step. A parent's child list or
 * the world's root list owns each node in the tree, while links upward are raw pointers mirrored
 * in the transforms. SetActive and SetParent first change flags or links, then call
 * UpdateActivation, which settles m_activeInHierarchy over the subtree before the world delivers
 * any hook. Hooks and message handlers may change the component lists, so the loops that call them
 * walk snapshots and recheck each entry.
 */
#include "engine/core/Node.h"

#include "engine/base/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/ScratchList.h"
#include "engine/core/World.h"

#include <algorithm>

namespace engine {

// The transform is wired by hand because Attach copies m_transform, which does not exist yet. The
// node starts detached and inactive, so no hook runs here.
Node::Node(World& world, std::string name, bool rect) : m_world(&world), m_name(std::move(name)) {
  std::shared_ptr<Transform> t = rect ? MakeComponent<RectTransform>() : MakeComponent<Transform>();
  t->m_node = this;
  t->m_transform = t.get();
  m_transform = t.get();
  m_components.push_back(std::move(t));
}

// Whoever shares ownership of a component can outlive the node, so its back pointers are cleared
// instead of left dangling.
Node::~Node() {
  for (auto& c : m_components) {
    c->m_node = nullptr;
    c->m_transform = nullptr;
  }
}

Node* Node::Create(std::string name, Node* parent) { return World::current().CreateNode(std::move(name), parent); }

void Node::SetLayer(int layer) {
  if (layer < 0 || layer > 31) {
    log::Error("layer " + std::to_string(layer) + " of '" + m_name + "' is outside 0-31");
    return;
  }
  if (m_layer == layer) return;
  m_layer = layer;
  ReportChange();
}

void Node::TrackChanges() {
  m_transform->m_nodeTracked = true;
  ReportChange();  // whatever changed before is news as well
}

// ReportChange calls this only while m_changeSlot is negative, so storing the index also keeps the
// node from being listed twice.
void Node::ListChange() {
  m_changeSlot = static_cast<int>(m_world->m_changedNodes.size());
  m_world->m_changedNodes.push_back(this);
}

void Node::SetActive(bool active) {
  if (m_activeSelf == active || destroyed()) return;
  m_activeSelf = active;
  UpdateActivation();
}

void Node::SetDontDestroyOnLoad() { root()->m_dontDestroyOnLoad = true; }

// Sets activeInHierarchy at and below this node, collecting the nodes whose value changed,
// parents first.
void Node::CollectActivation(bool parentActive, std::vector<Node*>& changed) {
  // A node outside the world's tree stays inactive whatever its own flag says, so building a tree
  // runs no activation hooks until it is attached.
  bool want = parentActive && m_activeSelf && m_attached && !destroyed();
  if (m_activeInHierarchy == want) return;  // nothing below changes either
  m_activeInHierarchy = want;
  changed.push_back(this);
  for (const auto& ch : m_children) ch->CollectActivation(want, changed);
}

// Works in two passes: every flag in the subtree is final before the first hook runs, so a
// parent's hook already sees its children's new state.
void Node::UpdateActivation() {
  ScratchList<Node*> changed;
  bool parentActive = m_parent ? m_parent->m_activeInHierarchy : true;
  CollectActivation(parentActive, *changed);
  for (Node* n : *changed) {
    if (n->destroyed()) continue;
    const bool active = n->m_activeInHierarchy;
    // A snapshot: hooks may add or remove components.
    ScratchList<std::shared_ptr<Component>> comps;
    comps->assign(n->m_components.begin(), n->m_components.end());
    for (auto& c : *comps) {
      // An earlier hook may have destroyed this component, moved it off the node or toggled the
      // node again. In the last case the nested call has dealt with the new state, and going on
      // would deliver stale hooks.
      if (c->destroyed() || c->m_node != n || n->m_activeInHierarchy != active) continue;
      if (active) {
        m_world->Activate(c.get());
      } else {
        m_world->Disable(c.get());
        m_world->sequences().StopAll(c.get());
      }
    }
  }
}

// The component is linked and listed before activation, so its hooks can already reach the node
// and find its other components.
void Node::Attach(std::shared_ptr<Component> c) {
  c->m_node = this;
  c->m_transform = m_transform;
  Component* raw = c.get();
  m_components.push_back(std::move(c));
  if (m_activeInHierarchy) m_world->Activate(raw);
}

Component* Node::AddComponent(std::string_view typeName) {
  const ComponentType* type = ComponentType::Find(typeName);
  if (!type) {
    log::Error("unknown component type '" + std::string(typeName) + "' (adding to '" + m_name + "')");
    return nullptr;
  }
  return AddComponent(*type);
}

Component* Node::AddComponent(const ComponentType& type) {
  if (type.IsA(Transform::StaticType())) {
    log::Error("'" + m_name + "' already has its transform");
    return nullptr;
  }
  auto c = type.Create();
  if (!c) {
    log::Error("component type '" + type.name() + "' cannot be created (abstract)");
    return nullptr;
  }
  Component* raw = c.get();
  Attach(std::move(c));
  return raw;
}

Node* Node::GetChild(int index) const {
  if (index < 0 || index >= childCount()) return nullptr;
  return m_children[static_cast<std::size_t>(index)].get();
}

// Takes the first live child matching each part, without backtracking to a later sibling of the
// same name. Empty parts are skipped, so "Arm//Hand" equals "Arm/Hand" and an empty path returns
// this node.
Node* Node::Find(std::string_view path) const {
  const Node* n = this;
  while (!path.empty() && n) {
    auto slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    if (part.empty()) continue;
    const Node* next = nullptr;
    for (const auto& ch : n->m_children)
      if (!ch->destroyed() && ch->m_name == part) {
        next = ch.get();
        break;
      }
    n = next;
  }
  return const_cast<Node*>(n);
}

// Returns the owning pointer taken from the list, or null when no list held the node, as with a
// root still being built.
std::shared_ptr<Node> Node::DetachFromParent() {
  auto& list = m_parent ? m_parent->m_children : m_world->m_roots;
  // From the back: a tree being attached was just appended there.
  auto it =
      std::find_if(list.rbegin(), list.rend(), [this](const std::shared_ptr<Node>& n) { return n.get() == this; });
  std::shared_ptr<Node> self;
  if (it != list.rend()) {
    self = std::move(*it);
    // A reverse iterator's base() lies one element further on, so stepping once first makes it
    // name the element to erase.
    list.erase(std::next(it).base());
    if (m_parent) m_parent->ChildrenChanged();
  }
  LinkParent(nullptr);
  return self;
}

void Node::LinkParent(Node* parent) {
  m_parent = parent;
  m_transform->m_parent = parent ? parent->m_transform : nullptr;
}

void Node::SetAttachedRecursive(bool attached) {
  m_attached = attached;
  for (const auto& ch : m_children) ch->SetAttachedRecursive(attached);
}

void Node::SetParent(Node* parent, bool keepWorld) {
  // The same parent is not enough to stop: a detached root already has a null parent but still has
  // to enter the world's root list.
  if (parent == m_parent && m_attached == (parent ? parent->m_attached : true)) return;
  if (parent == this || (parent && parent->IsChildOf(this))) {
    log::Error("'" + m_name + "' cannot become a child of itself or of its own descendant");
    return;
  }
  if (parent && &parent->world() != m_world) {
    log::Error("'" + m_name + "' cannot move to another world");
    return;
  }
  // The world pose depends on the current parent, so it is read before the link is cut.
  Vector3 wp{}, ws{};
  Quaternion wr{};
  if (keepWorld) {
    wp = m_transform->position();
    wr = m_transform->rotation();
    ws = m_transform->lossyScale();
  }
  std::shared_ptr<Node> self = DetachFromParent();
  if (!self) self = std::static_pointer_cast<Node>(shared_from_this());
  LinkParent(parent);
  if (parent) {
    parent->m_children.push_back(std::move(self));
    parent->ChildrenChanged();
  } else {
    m_world->m_roots.push_back(std::move(self));
  }
  // Must precede UpdateActivation, which reads m_attached to decide what becomes active.
  SetAttachedRecursive(parent ? parent->m_attached : true);

  if (keepWorld) {
    Transform* pt = parent ? parent->m_transform : nullptr;
    Vector3 ps = pt ? pt->lossyScale() : Vector3(1.0f);
    // A world scale of 6 under a parent scale of 2 gives a local 3; a parent scale of 0 gives 0
    // instead of dividing by zero.
    auto safeDiv = [](float a, float b) { return b != 0.0f ? a / b : 0.0f; };
    m_transform->m_localPosition = pt ? pt->InverseTransformPoint(wp) : wp;
    m_transform->m_localRotation = pt ? glm::normalize(glm::inverse(pt->rotation()) * wr) : wr;
    m_transform->m_localScale = Vector3(safeDiv(ws.x, ps.x), safeDiv(ws.y, ps.y), safeDiv(ws.z, ps.z));
  }
  m_transform->Invalidate();
  if (auto* r = m_transform->AsRect()) {
    if (keepWorld)
      r->SyncAnchoredFromLocal();
    else
      r->Relayout();
  }
  UpdateActivation();
  // The activation hooks just run may have destroyed this node.
  if (!destroyed()) m_world->NotifyParentChanged(this);
}

// Also gives 0 when the node is in no list, which is why SetSiblingIndex checks the entry it
// finds.
int Node::GetSiblingIndex() const {
  const auto& list = m_parent ? m_parent->m_children : m_world->m_roots;
  for (std::size_t i = 0; i < list.size(); ++i)
    if (list[i].get() == this) return static_cast<int>(i);
  return 0;
}

// The index counts positions after the node is taken out: moving A to 2 in A, B, C, D gives B, C,
// A, D. Values out of range go to the nearest end.
void Node::SetSiblingIndex(int index) {
  auto& list = m_parent ? m_parent->m_children : m_world->m_roots;
  int cur = GetSiblingIndex();
  if (cur >= static_cast<int>(list.size()) || list[static_cast<std::size_t>(cur)].get() != this) return;
  index = std::clamp(index, 0, static_cast<int>(list.size()) - 1);
  auto self = std::move(list[static_cast<std::size_t>(cur)]);
  list.erase(list.begin() + cur);
  list.insert(list.begin() + index, std::move(self));
}

// A node counts as its own child here.
bool Node::IsChildOf(const Node* ancestor) const {
  for (const Node* n = this; n; n = n->m_parent)
    if (n == ancestor) return true;
  return false;
}

Node* Node::root() {
  Node* n = this;
  while (n->m_parent) n = n->m_parent;
  return n;
}

std::string Node::Path() const {
  std::string p = m_name;
  for (const Node* n = m_parent; n; n = n->m_parent) p = n->m_name + "/" + p;
  return p;
}

int Node::SendMessage(std::string_view message, const std::string& argument) {
  if (!m_activeInHierarchy) return 0;
  int handled = 0;
  ScratchList<std::shared_ptr<Component>> comps;  // a snapshot: handlers may add or remove components
  comps->assign(m_components.begin(), m_components.end());
  for (auto& c : *comps)
    if (!c->destroyed() && c->ReceiveMessage(message, argument)) ++handled;
  return handled;
}

}  // namespace engine
