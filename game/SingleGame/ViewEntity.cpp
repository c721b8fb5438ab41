/*
 * Lets an entity look up its battle controller and its declared type.
 */
#include "SingleGame/ViewEntity.h"

#include "SingleGame/BattleController.h"
#include "SingleGame/EntityTypeAttribute.h"
#include "UtilityShared/GameDebug.h"

#include "engine/core/Node.h"
#include "engine/core/ReflectionJson.h"

ENGINE_REGISTER_COMPONENT(ViewEntity) {}

BattleController* ViewEntity::battleController() const {
  return node() ? node()->GetComponentInParent<BattleController>() : nullptr;
}

int ViewEntity::entityType() const {
  // typeid on *this yields the object's runtime class, so a call through a ViewEntity pointer
  // still finds the subclass's declaration.
  if (auto t = EntityTypeAttribute::Of(typeid(*this))) return *t;
  GameDebug::LogError(std::string("entity class ") + type().name() + " declares no entity type");
  return -1;
}
