#pragma once
// An entity standing on a box collider.
#include "SingleGame/ColliderEntity.h"

#include "engine/math/Vector.h"

namespace engine {
class BoxCollider;
}

class BoxColliderEntity : public ColliderEntity {
  ENGINE_COMPONENT(BoxColliderEntity, ColliderEntity)
 public:
  engine::Collider* Collider() const override;
  // Null once this component is destroyed; otherwise the cached box, looked up on this node when empty.
  virtual engine::BoxCollider* boxCollider() const;
  void Start() override;

  // A new box of `size` on this node whose base sits on the node's origin.
  void InitCol(engine::Vector3 size);

 protected:
  mutable engine::Ref<engine::BoxCollider> m_BoxCollider;
};
