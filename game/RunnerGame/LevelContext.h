#pragma once
// What the entities, action states and views of a runner level need of the level, gathered once
// when it is set up: the physics layers (resolved from their names), the sideways bounds, the
// tuning, the HUD and the roles. The level controller owns it and provides it to everything below
// its node; a test can hand an entity a context of its own without building a level.
#include "RunnerGame/IMBattleController.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <memory>
#include <utility>

class MBattleDataConfig;
class PlayerEntity;

struct LevelLayers {
  int player = -1;
  int enemy = -1;
  int boss = -1;
  int block = -1;
  int ground = -1;
  int ignoreRaycast = -1;

  // The ids of the project's layer names as the physics settings have them now.
  static LevelLayers Resolve();
};

struct LevelContext {
  LevelLayers layers;
  float minX = 0.0f;
  float maxX = 0.0f;
  engine::Ref<MBattleDataConfig> config;
  // The battle HUD, when the level's listener is one.
  engine::Ref<engine::Component> hudComponent;
  engine::Ref<PlayerEntity> pet;

  IMBattleController* hud() const { return dynamic_cast<IMBattleController*>(hudComponent.get()); }
};

// Implemented by the level controller; found among a node's parents.
class LevelContextProvider {
 public:
  virtual ~LevelContextProvider() = default;
  virtual std::shared_ptr<const LevelContext> levelContext() const = 0;
};

// The context provided above `component`'s node; null outside a level.
std::shared_ptr<const LevelContext> FindLevelContext(const engine::Component& component);

// Gives a component its level: the context handed in, or else the one provided above its node,
// looked up on first use. Null outside a level.
template <class Self>
class InLevel {
 public:
  const LevelContext* level() const {
    if (!m_Level) m_Level = FindLevelContext(static_cast<const Self&>(*this));
    return m_Level.get();
  }
  void SetLevel(std::shared_ptr<const LevelContext> context) { m_Level = std::move(context); }

 private:
  mutable std::shared_ptr<const LevelContext> m_Level;
};
