#pragma once
// A breakable block: a pet at least as heavy smashes it and its pieces fly off spinning and
// shrinking; a lighter pet dies against it.
#include "SingleGame/ViewEntity.h"
#include "engine/core/Object.h"
#include "engine/core/Sequence.h"

#include <vector>

namespace engine {
class RigidBody;
class Transform;
}  // namespace engine
class PlayerEntity;
class TransformAnim;

class BlockEntity : public ViewEntity {
  ENGINE_COMPONENT(BlockEntity, ViewEntity)
 public:
  // Added to the block's node on first use, with a linear curve.
  TransformAnim* transformAnim();
  bool destroyed() const { return m_Destroyed; }

  void Start() override;
  void GetHit(PlayerEntity* player);
  // Swells the block to seven times its size over 0.1 s.
  engine::Sequence Bomb(engine::Transform* bomb);

 private:
  std::vector<engine::Ref<engine::RigidBody>> m_Rigids;

 public:
  // The pet smashes the block when its weight is at least this.
  float weight = 150.0f;

 private:
  engine::Ref<TransformAnim> m_TransformAnim;
  bool m_Destroyed = false;

 public:
  bool scaleAnim = true;
  float hitPower = 1.0f;
  bool randDir = false;
};
