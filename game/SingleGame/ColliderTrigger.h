#pragma once
// Turns the contact callbacks of the colliders on this node into assignable callbacks, so an
// entity can give itself an extra trigger volume on a child node.
#include "engine/core/Component.h"
#include "engine/core/Reflection.h"

#include <functional>

namespace engine {
class Collider;
}

class ColliderTrigger : public engine::Component {
  ENGINE_COMPONENT(ColliderTrigger, engine::Component)
 public:
  using ColliderAction = std::function<void(engine::Collider* other)>;

  ColliderAction onTriggerEnter;
  ColliderAction onTriggerStay;
  ColliderAction onTriggerExit;
  ColliderAction onCollisionEnter;
  ColliderAction onCollisionStay;
  ColliderAction onCollisionExit;

  void OnTriggerEnter(engine::Collider* other) override;
  void OnTriggerStay(engine::Collider* other) override;
  void OnTriggerExit(engine::Collider* other) override;
  void OnCollisionEnter(const engine::Collision& collision) override;
  void OnCollisionStay(const engine::Collision& collision) override;
  void OnCollisionExit(const engine::Collision& collision) override;
};
