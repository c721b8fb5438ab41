#pragma once
// The root of everything that takes part in a level. Entities live below the level scene, which
// sits below the battle controller's node: that is how an entity finds its controller.
#include "engine/core/Component.h"
#include "engine/core/Reflection.h"

class BattleController;

class ViewEntity : public engine::Component {
  ENGINE_COMPONENT(ViewEntity, engine::Component)
 public:
  // The nearest controller on this node or above it; null outside a controller.
  BattleController* battleController() const;
  // The type the exact class declares with ENTITY_TYPE; -1 after an error line when it declares none.
  int entityType() const;
};
