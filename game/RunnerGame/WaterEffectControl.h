#pragma once
// Splashes where the pet enters and leaves a stretch of water.
#include "RunnerGame/LevelContext.h"
#include "engine/core/Component.h"
#include "engine/core/Reflection.h"

#include <memory>

namespace engine {
class Collider;
class Template;
}  // namespace engine

class WaterEffectControl : public engine::Component, public InLevel<WaterEffectControl> {
  ENGINE_COMPONENT(WaterEffectControl, engine::Component)
 public:
  void OnTriggerEnter(engine::Collider* other) override;
  void OnTriggerExit(engine::Collider* other) override;

  std::shared_ptr<engine::Template> water_effect;
};
