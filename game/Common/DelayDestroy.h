#pragma once
// Destroys its node once lifeTime seconds of frame time have passed; effects carry it.
#include "engine/core/Component.h"
#include "engine/core/Reflection.h"

class DelayDestroy : public engine::Component {
  ENGINE_COMPONENT(DelayDestroy, engine::Component)
 public:
  void Update() override;

  float lifeTime = 3.0f;
  float timer = 0.0f;
};
