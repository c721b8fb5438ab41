#pragma once
// The attack button of the boss fight: a quick tap (released within stayJudgeTime) attacks a
// moment after the release; a longer press does nothing. While the button shows, Space and the
// screen's main key (Return, a pad's A) press it by the same rule.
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
  void Update() override;

 private:
  void Press();
  void Release();

  float m_ButtonDownTime = 0.0f;
  bool m_KeyPressed = false;  // the press being timed came from a key
};
