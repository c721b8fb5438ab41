#pragma once
// A ball around the centre. A non-uniform scale grows it by the largest axis.
#include "engine/physics/Collider.h"

namespace engine {

class SphereCollider final : public Collider {
  ENGINE_COMPONENT(SphereCollider, Collider)
 public:
  float radius() const { return m_radius; }
  void SetRadius(float radius);

 protected:
  btCollisionShape& BuildShape(physics_detail::ShapeSlot& slot, const Vector3& scale) const override;

 private:
  float m_radius = 0.5f;
};

}  // namespace engine
