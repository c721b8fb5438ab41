#include "engine/physics/BoxCollider.h"

#include "engine/core/ReflectionJson.h"
#include "engine/physics/detail/BulletState.h"

#include <algorithm>

namespace engine {

using namespace physics_detail;

ENGINE_REGISTER_COMPONENT(BoxCollider) { f("size", &BoxCollider::m_size); }

void BoxCollider::SetSize(const Vector3& size) { SetSizeField(m_size, size); }

btCollisionShape& BoxCollider::BuildShape(ShapeSlot& slot, const Vector3& scale) const {
  const Vector3 half = glm::max(glm::abs(m_size) * scale * 0.5f, Vector3(kMinShapeExtent));
  auto& box = slot.Emplace<btBoxShape>(ToBt(half));
  // Bullet rounds a box's edges by its margin, inside the box: keep it small against thin boxes.
  box.setMargin(std::min(box.getMargin(), 0.2f * std::min({half.x, half.y, half.z})));
  return box;
}

}  // namespace engine
