#pragma once
// The base of the collider shapes. A collider belongs to the nearest enabled rigid body at or above
// its node (its shape joins that body's) and is static when there is none. The node's scale applies
// to the shape. Triggers report overlaps (OnTriggerEnter/Stay/Exit) and stop nothing; solid
// colliders collide (OnCollisionEnter/Stay/Exit). Disable the component to take it out.
#include "engine/core/Component.h"
#include "engine/core/Reflection.h"
#include "engine/math/Bounds.h"
#include "engine/math/Vector.h"

#include <memory>

class btCollisionShape;

namespace engine {

class RigidBody;
namespace physics_detail {
struct Access;
struct ColliderState;
class ShapeSlot;
}  // namespace physics_detail

class Collider : public Component {
  ENGINE_COMPONENT(Collider, Component)
 public:
  ~Collider() override;

  bool isTrigger() const { return m_isTrigger; }
  void SetIsTrigger(bool trigger);
  // The shape's centre in the node's space.
  const Vector3& center() const { return m_center; }
  void SetCenter(const Vector3& center);

  // The rigid body this collider belongs to, or null when it is static.
  RigidBody* attachedRigidbody() const;
  // World-space box around the shape; empty while the collider is disabled or its node inactive.
  Bounds bounds() const;

  void OnEnable() override;
  void OnDisable() override;
  void OnValidate() override;
  void OnTransformParentChanged() override;

 protected:
  Collider();
  // Makes the shape around its own origin in `slot`, with `scale` (absolute lossy scale) applied.
  virtual btCollisionShape& BuildShape(physics_detail::ShapeSlot& slot, const Vector3& scale) const = 0;
  // After a field that decides how the collider takes part (trigger or solid) changed: built anew.
  void ShapeChanged();
  // After a field that only sizes or places the shape changed: resized where it stands.
  void SizeChanged();
  // Sets a field that sizes the collider; an equal value changes nothing.
  template <class T>
  void SetSizeField(T& field, const T& value) {
    if (field == value) return;
    field = value;
    SizeChanged();
  }

 private:
  friend struct physics_detail::Access;

  bool m_isTrigger = false;
  Vector3 m_center{0.0f};

  std::unique_ptr<physics_detail::ColliderState> m_state;
};

}  // namespace engine
