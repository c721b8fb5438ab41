#pragma once
// Receives the pet model's animation events.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Reflection.h"

class PlayerEntity;

class MMotionEvent : public engine::Component {
  ENGINE_COMPONENT(MMotionEvent, engine::Component)
 public:
  // The model's animation events arrive as node messages.
  void Awake() override;
  void Start() override;
  // The throw event of the model's animation; the pet has no use for it.
  void OnThrow() {}

 private:
  engine::Ref<PlayerEntity> m_Player;
};
