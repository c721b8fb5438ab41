#pragma once
// A capsule around the centre along one of the node's axes (direction 0 = x, 1 = y, 2 = z). The
// height runs from tip to tip and is never less than the diameter; scale along the axis stretches
// the height, the larger of the other two scales the radius.
#include "engine/physics/Collider.h"

namespace engine {

class CapsuleCollider final : public Collider {
  ENGINE_COMPONENT(CapsuleCollider, Collider)
 public:
  float radius() const { return m_radius; }
  void SetRadius(float radius);
  float height() const { return m_height; }
  void SetHeight(float height);
  int direction() const { return m_direction; }
  void SetDirection(int axis);

  void OnValidate() override;

 protected:
  btCollisionShape& BuildShape(physics_detail::ShapeSlot& slot, const Vector3& scale) const override;

 private:
  // False, after an error line, for an axis other than 0-2.
  bool ValidDirection(int axis) const;

  float m_radius = 0.5f;
  float m_height = 2.0f;
  int m_direction = 1;
};

}  // namespace engine
