#pragma once
// Components: the behaviour attached to nodes. The engine calls the hooks below in the frame order
// of World::Frame; a component only sees its per-frame hooks while it is enabled and its node is
// active in the hierarchy.
#include "engine/core/Object.h"
#include "engine/core/Pool.h"
#include "engine/core/Sequence.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace engine {

class Node;
class Transform;
class World;
class ComponentType;
class Collider;
struct Collision;

// The hooks the world calls through lists of the components whose class overrides them (the
// first kListedHooks), and Start, which it calls only where it or one of those is overridden.
enum class Hook : int { FixedUpdate, Update, LateUpdate, ApplicationPause, Start };
inline constexpr int kListedHooks = 4;
using HookSet = std::uint8_t;
constexpr HookSet HookBit(Hook h) { return static_cast<HookSet>(1u << static_cast<int>(h)); }

// Creates a component that knows which hooks its class overrides.
template <class C>
std::shared_ptr<C> MakeComponent();

class Component : public Object {
 public:
  ~Component() override;

  Node* node() const { return m_node; }
  Transform* transform() const { return m_transform; }
  World& world() const;
  const std::string& name() const;

  bool enabled() const { return m_enabled; }
  void SetEnabled(bool enabled);
  // Enabled and on a node active in the hierarchy (and not destroyed).
  bool isActiveAndEnabled() const;

  template <class T>
  T* GetComponent() const;

  // Reflection: the registered type (short name, fields). Declared by ENGINE_COMPONENT.
  virtual const ComponentType& type() const = 0;

  // ---- hooks -------------------------------------------------------------------------------
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void FixedUpdate() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnApplicationPause(bool /*paused*/) {}
  // After this component's node, or one of its ancestors, moved to another parent (awoken
  // components only). Systems that cache where a component sits in the tree listen for it.
  virtual void OnTransformParentChanged() {}
  // After fields were set from a template or copied by Instantiate (before Awake).
  virtual void OnValidate() {}

  // Contacts: delivered to every component on the collider's node and on its rigid body's node.
  virtual void OnTriggerEnter(Collider* /*other*/) {}
  virtual void OnTriggerStay(Collider* /*other*/) {}
  virtual void OnTriggerExit(Collider* /*other*/) {}
  virtual void OnCollisionEnter(const Collision& /*collision*/) {}
  virtual void OnCollisionStay(const Collision& /*collision*/) {}
  virtual void OnCollisionExit(const Collision& /*collision*/) {}

  // ---- sequences ---------------------------------------------------------------------------
  // Runs the sequence at once up to its first wait. Sequences stop when the node is
  // deactivated or destroyed, not when the component is disabled.
  SequenceHandle StartSequence(Sequence sequence);
  void StopSequence(const SequenceHandle& handle);
  void StopAllSequences();

  // ---- messages ----------------------------------------------------------------------------
  using MessageHandler = std::function<void(const std::string&)>;
  void RegisterMessage(std::string message, MessageHandler handler);
  // True when this component has a handler for the message (and ran it).
  bool ReceiveMessage(std::string_view message, const std::string& argument);

  // Which hooks the component's class overrides (all of them when it was made some other way).
  bool Overrides(Hook h) const { return (m_hooks & HookBit(h)) != 0; }

  // Hooks of C counted as overridden: all but those whose name, seen from C, is visibly
  // Component's own (an override the check cannot see, a private one, counts as one).
  template <class F>
  using HookMember = F Component::*;
  template <class C>
  static constexpr HookSet OverriddenHooks() {
#define ENGINE_INHERITED(hook, signature) \
  requires { requires std::is_same_v<decltype(&C::hook), HookMember<signature>>; }
    HookSet set = 0;
    if (!ENGINE_INHERITED(FixedUpdate, void())) set |= HookBit(Hook::FixedUpdate);
    if (!ENGINE_INHERITED(Update, void())) set |= HookBit(Hook::Update);
    if (!ENGINE_INHERITED(LateUpdate, void())) set |= HookBit(Hook::LateUpdate);
    if (!ENGINE_INHERITED(OnApplicationPause, void(bool))) set |= HookBit(Hook::ApplicationPause);
    if (!ENGINE_INHERITED(Start, void())) set |= HookBit(Hook::Start);
#undef ENGINE_INHERITED
    return set;
  }

 protected:
  Component() = default;

 private:
  friend class Node;
  friend class World;
  friend class SequenceScheduler;
  template <class C>
  friend std::shared_ptr<C> MakeComponent();

  // Small: the frame loop reads the head of every component it steps, and the class's own fields
  // follow. The flags come first, where they fill Object's padding.
  bool m_enabled = true;
  bool m_awoken = false;
  bool m_started = false;
  bool m_enabledState = false;  // OnEnable delivered and not yet matched by OnDisable
  HookSet m_hooks = 0xff;
  Transform* m_transform = nullptr;  // the node's, kept with m_node so hooks need not visit the node
  Node* m_node = nullptr;
  std::array<int, kListedHooks> m_slots{-1, -1, -1, -1};  // indices in the world's hook lists
  int m_sequenceCount = 0;
  // Few components take messages: the list exists once one registers.
  std::unique_ptr<std::vector<std::pair<std::string, MessageHandler>>> m_messages;
};

template <class C>
std::shared_ptr<C> MakeComponent() {
  auto c = MakePooled<C>();
  static_cast<Component&>(*c).m_hooks = Component::OverriddenHooks<C>();
  return c;
}

}  // namespace engine
