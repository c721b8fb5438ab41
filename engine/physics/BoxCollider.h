#pragma once
// A box around the centre: `size` along the node's axes, before scale.
#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider final : public Collider {
  ENGINE_COMPONENT(BoxCollider, Collider)
 public:
  const Vector3& size() const { return m_size; }
  void SetSize(const Vector3& size);

 protected:
  btCollisionShape& BuildShape(physics_detail::ShapeSlot& slot, const Vector3& scale) const override;

 private:
  Vector3 m_size{1.0f};
};

}  // namespace engine
