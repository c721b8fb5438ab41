#pragma once
// A rigid body: puts its node under the physics simulation. The colliders on its node and below
// (down to the next rigid body) make up its shape.
//
// Dynamic bodies are moved by the simulation, which writes their pose back to the transform after
// every physics step; moving the transform from outside teleports the body. Kinematic bodies follow
// their transform (or MovePosition/MoveRotation) and push dynamic bodies without being pushed.
// Setting the velocity of a kinematic body has no effect on its motion. A disabled rigid body takes
// no part: its colliders belong to the next body up, or are static.
#include "engine/core/Component.h"
#include "engine/core/Reflection.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"

#include <memory>

namespace engine {

namespace physics_detail {
struct Access;
struct BodyState;
}  // namespace physics_detail

// Freeze flags (world axes), bit values as in the usual editors' data.
enum class RigidbodyConstraints : int {
  None = 0,
  FreezePositionX = 1 << 1,
  FreezePositionY = 1 << 2,
  FreezePositionZ = 1 << 3,
  FreezeRotationX = 1 << 4,
  FreezeRotationY = 1 << 5,
  FreezeRotationZ = 1 << 6,
  FreezePosition = FreezePositionX | FreezePositionY | FreezePositionZ,
  FreezeRotation = FreezeRotationX | FreezeRotationY | FreezeRotationZ,
  FreezeAll = FreezePosition | FreezeRotation,
};
ENGINE_ENUM_NAMES(RigidbodyConstraints, None, FreezePositionX, FreezePositionY, FreezePositionZ, FreezeRotationX,
                  FreezeRotationY, FreezeRotationZ, FreezePosition, FreezeRotation, FreezeAll)
constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
  return static_cast<RigidbodyConstraints>(static_cast<int>(a) | static_cast<int>(b));
}
constexpr bool Has(RigidbodyConstraints set, RigidbodyConstraints flag) {
  return (static_cast<int>(set) & static_cast<int>(flag)) == static_cast<int>(flag);
}

enum class ForceMode {
  Force,           // mass·distance/time², spread over the next step
  Acceleration,    // distance/time², spread over the next step, whatever the mass
  Impulse,         // mass·distance/time, at once
  VelocityChange,  // distance/time, at once, whatever the mass
};

class RigidBody final : public Component {
  ENGINE_COMPONENT(RigidBody, Component)
 public:
  RigidBody();
  ~RigidBody() override;

  float mass() const { return m_mass; }
  void SetMass(float mass);
  // Linear and angular damping per second.
  float drag() const { return m_drag; }
  void SetDrag(float drag) { m_drag = drag; }
  float angularDrag() const { return m_angularDrag; }
  void SetAngularDrag(float drag) { m_angularDrag = drag; }
  bool useGravity() const { return m_useGravity; }
  void SetUseGravity(bool on);
  bool isKinematic() const { return m_isKinematic; }
  void SetIsKinematic(bool on);
  RigidbodyConstraints constraints() const { return m_constraints; }
  void SetConstraints(RigidbodyConstraints constraints);
  // In the node's space (unscaled); (0, 0, 0) unless set.
  const Vector3& centerOfMass() const { return m_centerOfMass; }
  void SetCenterOfMass(const Vector3& local);
  Vector3 worldCenterOfMass() const;

  // World space; velocities along frozen axes read and stay zero.
  Vector3 velocity() const;
  void SetVelocity(const Vector3& v);
  // Radians per second, world axes.
  Vector3 angularVelocity() const;
  void SetAngularVelocity(const Vector3& w);
  void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);

  // The pose of the node as the simulation has it (the last step's result or a later write).
  Vector3 position() const;
  Quaternion rotation() const;
  // Teleports at once; the transform follows after the next step.
  void SetPosition(const Vector3& p);
  void SetRotation(const Quaternion& q);
  // Moves there during the next step: kinematic bodies sweep (pushing what is in the way).
  void MovePosition(const Vector3& p);
  void MoveRotation(const Quaternion& q);

  void Sleep();
  void WakeUp();
  bool IsSleeping() const;

  void OnEnable() override;
  void OnDisable() override;
  void OnValidate() override;

 private:
  friend struct physics_detail::Access;
  // After a field the simulation builds the body from changed.
  void PropertiesChanged();
  // After a move through the API: the simulation takes it at the next step.
  void MoveRequested();
  // Sets such a field; an equal value rebuilds nothing.
  template <class T>
  void SetProperty(T& field, const T& value) {
    if (field == value) return;
    field = value;
    PropertiesChanged();
  }

  float m_mass = 1.0f;
  float m_drag = 0.0f;
  float m_angularDrag = 0.05f;
  bool m_useGravity = true;
  bool m_isKinematic = false;
  RigidbodyConstraints m_constraints = RigidbodyConstraints::None;
  Vector3 m_centerOfMass{0.0f};

  std::unique_ptr<physics_detail::BodyState> m_state;
};

}  // namespace engine
