/*
 * Moves the pad view and its knob, and passes the steering on through the callbacks. The touch
 * area places and shows the view on a press, sends offsets while it lasts, and ends with
 * OnPointerUp, which recentres the knob and hides the view.
 */
#include "GameCommon/JoyPad.h"

#include "EngineUtilities/Extensions.h"
#include "GameCommon/JoyPadEvent.h"
#include "engine/core/Node.h"
#include "engine/core/ReflectionJson.h"
#include "engine/core/World.h"

ENGINE_REGISTER_COMPONENT(JoyPad) {
  ENGINE_FIELD(joinPadView);
  ENGINE_FIELD(ball);
  ENGINE_FIELD(initPos);
  ENGINE_FIELD(relativeMode);
  ENGINE_FIELD(m_ButtonDownTime);
}

void JoyPad::SetPosition(engine::Vector2 pos) {
  if (joinPadView) joinPadView->SetLocalPosition({pos.x, pos.y, 0.0f});
}

void JoyPad::SetPosition(engine::Vector3 pos) {
  if (joinPadView) Extensions::SetUIPosition(dynamic_cast<engine::RectTransform*>(joinPadView.get()), pos);
}

void JoyPad::ResetPosition() {
  if (joinPadView) joinPadView->SetLocalPosition(initPos);
}

void JoyPad::SetBallOffset(engine::Vector2 offset) {
  if (ball) ball->transform()->SetLocalPosition({offset.x, offset.y, 0.0f});
  // In absolute mode an offset of 50 steers by 0.5, and the touch area's limit of 100 keeps the
  // length within 1.
  if (onMove) onMove(relativeMode ? offset : offset / 100.0f);
}

void JoyPad::OnPointerUp(engine::Vector2 offset) {
  // The stop callback gets the offset undivided, in both modes, and runs before the pad is reset
  // and hidden.
  if (onStop) onStop(offset);
  ResetPosition();
  if (ball) ball->transform()->SetLocalPosition({0.0f, 0.0f, 0.0f});
  HideView();
}

void JoyPad::OnPointerDown() { m_ButtonDownTime = engine::Time::realtimeSinceStartup(); }

void JoyPad::OnPointerStay(engine::Vector2 offset) {
  // A press held for less than 0.15 s does not count as a stay yet.
  if (engine::Time::realtimeSinceStartup() - m_ButtonDownTime < stayJudgeTime) return;
  if (onStay) onStay(offset / 100.0f);
  ShowView();
}

void JoyPad::ShowView() {
  if (joinPadView) joinPadView->node()->SetActive(true);
}

void JoyPad::set_touchArea(JoyPadEvent* area) { m_TouchArea = area; }

void JoyPad::SetAvoidCheckRange(float minX, float maxX, float minY, float maxY) {
  // Has no effect until a touch area has registered itself, which it does in its Awake.
  if (m_TouchArea) m_TouchArea->SetAvoidCheckRange(minX, maxX, minY, maxY);
}

void JoyPad::HideView() {
  if (joinPadView) joinPadView->node()->SetActive(false);
}
