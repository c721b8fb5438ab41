#pragma once
// The steering pad's touch area: tracks one pointer from its press and, every frame while it is
// down, steers the pad with the offset from the press point (dead zone 20 px, limit 100 px).
// Without a finger, the steering keys and a game pad's stick stand in for one: their deflection is
// an offset of up to limitMax from the press point, taken through the same dead zone and limit,
// and letting go of them lifts the pad as a finger does.
#include "GameCommon/JoyPad.h"

#include "engine/core/Component.h"
#include "engine/core/Reflection.h"
#include "engine/input/KeySteering.h"
#include "engine/math/Vector.h"
#include "engine/ui/PointerEvents.h"

#include <vector>

class JoyPadEvent : public engine::Component, public engine::IPointerDownHandler, public engine::IPointerUpHandler {
  ENGINE_COMPONENT(JoyPadEvent, engine::Component)
 public:
  static constexpr int noPointerId = -100;
  static constexpr float limitMax = 100.0f;
  static constexpr float limitMin = 20.0f;

  engine::Ref<JoyPad> joyPad;

  void SetAvoidCheckRange(float minX, float maxX, float minY, float maxY);
  // Strictly inside the avoid box.
  bool CheckInAvoidRange(engine::Vector3 pos) const;
  // The steering offset of a finger at `pos` pressed at `start` (absolute mode).
  static engine::Vector2 AbsoluteOffset(engine::Vector2 pos, engine::Vector2 start);
  bool tracking() const { return m_PointerId != noPointerId; }
  bool keySteering() const { return m_KeySteering; }

  // Makes itself known to its pad.
  void Awake() override;
  void OnPointerDown(engine::PointerEventData& e) override;
  void OnPointerUp(engine::PointerEventData& e) override;
  void Update() override;

 private:
  engine::Vector2 Offset(engine::Vector2 pos);
  void SteerByKeys();

  int m_PointerId = noPointerId;
  engine::Vector2 m_StartPos{0.0f};
  bool m_HasPointerDown = false;
  engine::Vector2 m_OldPos{0.0f};
  std::vector<engine::RaycastResult> results;
  float m_AvoidCheckRangeMinX = 0.0f;
  float m_AvoidCheckRangeMaxX = 0.0f;
  float m_AvoidCheckRangeMinY = 0.0f;
  float m_AvoidCheckRangeMaxY = 0.0f;
  bool m_HasGetRelativeOffset = false;
  engine::KeySteering m_Keys;
  bool m_KeySteering = false;
};
