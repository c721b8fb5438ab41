#pragma once
// A spring plate: throws a pet that steps on it up and forward.
#include "RunnerGame/LevelContext.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Reflection.h"

namespace engine {
class Animator;
class Collider;
}  // namespace engine

class SpringPlateEntity : public engine::Component, public InLevel<SpringPlateEntity> {
  ENGINE_COMPONENT(SpringPlateEntity, engine::Component)
 public:
  void Start() override;
  void OnTriggerEnter(engine::Collider* other) override;

  float power = 25.0f;

 private:
  engine::Ref<engine::Animator> m_Anim;
};
