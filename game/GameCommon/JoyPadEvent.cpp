/*
 * Feeds a JoyPad from one pointer or, while none is tracked, from the steering keys. A press
 * claims the pointer and fixes the start point, Update sends an offset each frame, and the release
 * of that same pointer frees it again. Both sources end in the pad's SetBallOffset and
 * OnPointerUp, so the pad needs no separate path for keys.
 */
#include "GameCommon/JoyPadEvent.h"

#include "Common/PanelCommon.h"
#include "engine/core/ReflectionJson.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/ScreenMapping.h"

#include <cmath>

ENGINE_REGISTER_COMPONENT(JoyPadEvent) {
  f("joyPad", &JoyPadEvent::joyPad)("m_AvoidCheckRangeMinX", &JoyPadEvent::m_AvoidCheckRangeMinX)(
      "m_AvoidCheckRangeMaxX", &JoyPadEvent::m_AvoidCheckRangeMaxX)(
      "m_AvoidCheckRangeMinY", &JoyPadEvent::m_AvoidCheckRangeMinY)("m_AvoidCheckRangeMaxY",
                                                                    &JoyPadEvent::m_AvoidCheckRangeMaxY);
}

namespace {
// The pointer's position this frame; `fallback` once it is gone.
engine::Vector2 PointerPosition(int pointerId, engine::Vector2 fallback) {
  // `fallback` is a copy that doubles as the output, so it comes back unchanged when the query
  // writes nothing.
  engine::InputSystem::Of(engine::World::current()).PointerPosition(pointerId, fallback);
  return fallback;
}
}  // namespace

void JoyPadEvent::Awake() {
  engine::Component::Awake();
  if (joyPad) joyPad->set_touchArea(this);
}

void JoyPadEvent::SetAvoidCheckRange(float minX, float maxX, float minY, float maxY) {
  m_AvoidCheckRangeMinX = minX;
  m_AvoidCheckRangeMaxX = maxX;
  m_AvoidCheckRangeMinY = minY;
  m_AvoidCheckRangeMaxY = maxY;
}

bool JoyPadEvent::CheckInAvoidRange(engine::Vector3 pos) const {
  return pos.x > m_AvoidCheckRangeMinX && pos.x < m_AvoidCheckRangeMaxX && pos.y > m_AvoidCheckRangeMinY &&
         pos.y < m_AvoidCheckRangeMaxY;
}

// Compares squared lengths and takes a root only to shorten. Measured from `start`, (30, 40) is 50
// long and passes unchanged, (120, 160) is 200 long and becomes (60, 80), and (10, 10) falls in
// the dead zone and gives zero.
engine::Vector2 JoyPadEvent::AbsoluteOffset(engine::Vector2 pos, engine::Vector2 start) {
  const engine::Vector2 d = pos - start;
  const float sq = d.x * d.x + d.y * d.y;
  if (sq > limitMax * limitMax) return d * (limitMax / std::sqrt(sq));
  if (sq < limitMin * limitMin) return engine::Vector2(0.0f);
  return d;
}

void JoyPadEvent::OnPointerDown(engine::PointerEventData& e) {
  // A second finger is ignored until the tracked one lifts.
  if (tracking()) return;
  // A finger takes over from the keys where it lands.
  m_KeySteering = false;
  m_Keys.Reset();
  m_PointerId = e.pointerId;
  m_HasPointerDown = true;
  m_StartPos = PointerPosition(m_PointerId, e.position);
  if (!joyPad) return;
  // The pad appears under the finger at any screen size, not only at the reference resolution
  // where canvas units are pixels.
  engine::Vector2 local = m_StartPos;
  auto* padParent = joyPad->joinPadView ? dynamic_cast<engine::RectTransform*>(joyPad->joinPadView->parent()) : nullptr;
  if (padParent) engine::ScreenToRectLocal(*padParent, m_StartPos, local);
  joyPad->SetPosition(local);
  joyPad->ShowView();
}

void JoyPadEvent::OnPointerUp(engine::PointerEventData& e) {
  if (e.pointerId != m_PointerId) return;
  // Computed before the id is cleared, because the position lookup needs it.
  const engine::Vector2 offset = Offset(PointerPosition(m_PointerId, e.position));
  m_PointerId = noPointerId;
  m_HasPointerDown = false;
  // Makes the next relative drag begin with a zero offset instead of a jump from where this one
  // ended.
  m_HasGetRelativeOffset = false;
  if (joyPad) joyPad->OnPointerUp(offset);
}

void JoyPadEvent::Update() {
  Component::Update();
  if (!tracking()) return SteerByKeys();
  // A pointer without a position counts as resting at the start point, which in absolute mode is a
  // zero offset.
  const engine::Vector2 offset = Offset(PointerPosition(m_PointerId, m_StartPos));
  if (joyPad) joyPad->SetBallOffset(offset);
}

void JoyPadEvent::SteerByKeys() {
  auto& input = engine::InputSystem::Of(engine::World::current());
  const auto deflection = m_Keys.Update(input, engine::Time::unscaledDeltaTime());
  if (!joyPad) return;
  if (deflection) {
    // Checked only when key steering begins; after that it lasts until the keys are let go or a
    // finger lands.
    if (!m_KeySteering) {
      // Arrows that move the focus of a list over the HUD do not steer under it.
      if (!PanelCommon::KeysReach(*this)) return m_Keys.Reset();
      joyPad->ShowView();
    }
    m_KeySteering = true;
    // A full deflection of 1 becomes 100, and one below 0.2 ends in the dead zone.
    joyPad->SetBallOffset(AbsoluteOffset(*deflection * limitMax, engine::Vector2(0.0f)));
  } else if (m_KeySteering) {
    // Cleared so that the pad is lifted once, not on each idle frame.
    m_KeySteering = false;
    joyPad->OnPointerUp(engine::Vector2(0.0f));
  }
}

// In relative mode each call uses up the movement since the previous one: x positions 100, 104,
// 110 give 0, 4, 6. An extra call within a frame would take movement away from the next.
engine::Vector2 JoyPadEvent::Offset(engine::Vector2 pos) {
  if (!joyPad || !joyPad->relativeMode) return AbsoluteOffset(pos, m_StartPos);
  const engine::Vector2 offset = m_HasGetRelativeOffset ? pos - m_OldPos : engine::Vector2(0.0f);
  m_HasGetRelativeOffset = true;
  m_OldPos = pos;
  return offset;
}
