#pragma once
// Components: the behaviour attached to nodes. The engine calls the hooks below in the frame order
// of World::Frame; a component only sees its per-frame hooks while it is enabled and its node is
// active in the hierarchy.
#include "engine/core/Object.h"
#include "engine/core/Sequence.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Node;
class Transform;
class World;
class ComponentType;
class Collider;
struct Collision;

class Component : public Object {
 public:
  ~Component() override;

  Node* node() const { return m_node; }
  Transform* transform() const;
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

 protected:
  Component() = default;
  // Engine-internal components (transforms, colliders, renderers) take no per-frame hooks.
  void SetReceivesFrameHooks(bool v) { m_frameHooks = v; }

 private:
  friend class Node;
  friend class World;
  friend class SequenceScheduler;

  Node* m_node = nullptr;
  bool m_enabled = true;
  bool m_frameHooks = true;
  bool m_awoken = false;
  bool m_started = false;
  bool m_enabledState = false;  // OnEnable delivered and not yet matched by OnDisable
  int m_slot = -1;              // index in the world's per-frame list
  int m_sequenceCount = 0;
  std::vector<std::pair<std::string, MessageHandler>> m_messages;
};

}  // namespace engine
