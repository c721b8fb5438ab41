#pragma once
// An entity standing on an upright capsule collider.
#include "SingleGame/ColliderEntity.h"

namespace engine {
class CapsuleCollider;
}

class CapsuleColliderEntity : public ColliderEntity {
  ENGINE_COMPONENT(CapsuleColliderEntity, ColliderEntity)
 public:
  engine::Collider* Collider() const override;
  // The cached capsule, looked up on this node or below when empty.
  engine::CapsuleCollider* capsuleCollider() const;
  void Start() override;

  // A new capsule on this node whose bottom sits on the node's origin.
  void InitCol(float radius, float height);

 protected:
  mutable engine::Ref<engine::CapsuleCollider> m_CapsuleCollider;
};
