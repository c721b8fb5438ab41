/*
 * Supplies the lookups behind LevelContext: layer ids by name, and the nearest provider found from
 * a component's node upwards.
 */
#include "RunnerGame/LevelContext.h"

#include "SingleGame/BattleController.h"

#include "engine/core/Node.h"
#include "engine/physics/PhysicsSettings.h"

LevelLayers LevelLayers::Resolve() {
  LevelLayers l;
  l.player = engine::LayerMask::NameToLayer("Player");
  l.enemy = engine::LayerMask::NameToLayer("Enemy");
  l.boss = engine::LayerMask::NameToLayer("Boss");
  l.block = engine::LayerMask::NameToLayer("Block");
  l.ground = engine::LayerMask::NameToLayer("Ground");
  l.ignoreRaycast = engine::LayerMask::NameToLayer(BattleController::Layer_IgnoreRaycast);
  return l;
}

std::shared_ptr<const LevelContext> FindLevelContext(const engine::Component& component) {
  // A component without a node or provider gets null. InLevel does not keep a null, so its next
  // call searches again.
  auto* provider = component.node() ? component.node()->GetComponentInParent<LevelContextProvider>() : nullptr;
  return provider ? provider->levelContext() : nullptr;
}
