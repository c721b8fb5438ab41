#pragma once
// Kicks up dust where the ground enters its trigger, at most once per 0.3 s.
#include "RunnerGame/LevelContext.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Reflection.h"

namespace engine {
class Collider;
class Node;
}  // namespace engine

class SmokeTrigger : public engine::Component, public InLevel<SmokeTrigger> {
  ENGINE_COMPONENT(SmokeTrigger, engine::Component)
 public:
  static constexpr float playInterval = 0.3f;

  void Start() override;
  void OnTriggerEnter(engine::Collider* other) override;

  // The dust effect that is copied; hidden itself.
  engine::Ref<engine::Node> fxpref;

 private:
  float m_LastPlayFXTime = -playInterval;
};
