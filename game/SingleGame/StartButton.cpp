/*
 * Turns a press followed by a drag into a single start call. OnPointerDown records the finger and
 * its position, Update compares that finger's current position with it every frame, and passing
 * the threshold calls the action bound in Start.
 */
#include "SingleGame/StartButton.h"

#include "SingleGame/BattleMainUI.h"
#include "UtilityShared/GameDebug.h"

#include "engine/core/Node.h"
#include "engine/core/ReflectionJson.h"
#include "engine/input/Input.h"

ENGINE_REGISTER_COMPONENT(StartButton) {
  ENGINE_FIELD(m_PointerDownFinger);
  ENGINE_FIELD(m_PointerDownPos);
}

void StartButton::Start() {
  engine::Component::Start();
  engine::Ref<BattleMainUI> panel(node()->GetComponentInParent<BattleMainUI>());
  m_OnTouch = [panel] {
    if (panel) panel->OnClickStart();
  };
}

void StartButton::OnPointerDown(engine::PointerEventData& e) {
  // One finger is tracked at a time: a new press replaces the earlier one and its start point.
  m_PointerDownFinger = e.pointerId;
  engine::Vector2 pos = e.position;
  engine::InputSystem::Of(engine::World::current()).PointerPosition(e.pointerId, pos);
  m_PointerDownPos = {pos.x, pos.y, 0.0f};
}

void StartButton::Update() {
  engine::Component::Update();
  if (m_PointerDownFinger == NotPointerDownFingerId) return;
  // A lifted finger keeps its last position, so it cannot start the level by itself.
  engine::Vector2 pos{m_PointerDownPos.x, m_PointerDownPos.y};
  engine::InputSystem::Of(engine::World::current()).PointerPosition(m_PointerDownFinger, pos);
  const engine::Vector2 d = pos - engine::Vector2{m_PointerDownPos.x, m_PointerDownPos.y};
  // Squared lengths avoid a root: a drag of (8, 6) gives exactly 100 and still waits, (8, 7) gives
  // 113 and starts.
  if (d.x * d.x + d.y * d.y <= startDragSqrDistance) return;
  // Released before the call, so one press starts at most once.
  m_PointerDownFinger = NotPointerDownFingerId;
  if (m_OnTouch) m_OnTouch();
  GameDebug::LogShowy("TouchStart");
}
