#pragma once
// A food item on the track: a pet that runs into it from behind eats it and grows fatter.
#include "RunnerGame/LevelContext.h"
#include "SingleGame/ViewEntity.h"
#include "engine/core/Object.h"

#include <memory>

namespace engine {
class BoxCollider;
class Collider;
class Node;
class RigidBody;
class Template;
}  // namespace engine

class ItemEntity : public ViewEntity, public InLevel<ItemEntity> {
  ENGINE_COMPONENT(ItemEntity, ViewEntity)
 public:
  static constexpr int State_Normal = 0;
  static constexpr int State_Getted = 1;
  static constexpr int State_Destroy = 2;

  int state() const { return m_State; }

  void Start() override;
  void OnTriggerEnter(engine::Collider* other) override;
  void OnUse() { m_State = State_Destroy; }
  // A solid physical object / a kinematic trigger again.
  void ActiveRigid();
  void OnDisactiveRigid();

 private:
  int m_State = State_Normal;

 public:
  engine::Ref<engine::BoxCollider> blockCol;
  engine::Ref<engine::RigidBody> itemBody;
  // Fat the pet gains; also scales its fever gain.
  float value = 0.2f;

 private:
  engine::Ref<engine::Node> m_Model;

 public:
  std::shared_ptr<engine::Template> pickItemFXPref;
};
