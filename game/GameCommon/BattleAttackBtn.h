#pragma once
// The attack button of the boss fight: a quick tap (released within stayJudgeTime) attacks a
// moment after the release; a longer press does nothing.
#include "engine/core/Component.h"
#include "engine/core/Reflection.h"
#include "engine/ui/PointerEvents.h"

#include <functional>

class BattleAttackBtn : public engine::Component, public engine::IPointerDownHandler, public engine::IPointerUpHandler {
  ENGINE_COMPONENT(BattleAttackBtn, engine::Component)
 public:
  float stayJudgeTime = 0.15f;
  std::function<void()> onClick;

  void OnPointerDown(engine::PointerEventData& e) override;
  void OnPointerUp(engine::PointerEventData& e) override;

 private:
  float m_ButtonDownTime = 0.0f;
};
