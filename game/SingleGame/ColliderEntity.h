#pragma once
// An entity that owns a physics collider.
#include "SingleGame/ViewEntity.h"

namespace engine {
class Collider;
}

class ColliderEntity : public ViewEntity {
  ENGINE_COMPONENT(ColliderEntity, ViewEntity)
 public:
  // Whether the collider InitCol makes is a trigger; derived entities decide.
  virtual bool isTrigger() const { return false; }
  // The first collider on this node or below it, looked up on every call.
  virtual engine::Collider* Collider() const;
};
