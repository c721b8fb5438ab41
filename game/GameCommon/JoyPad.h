#pragma once
// The steering pad: the visible pad with its knob, and the callbacks the touch area drives with
// the steering vector (JoyPadEvent turns a finger into offsets).
#include "engine/core/Component.h"
#include "engine/core/Reflection.h"
#include "engine/math/Vector.h"
#include "engine/ui/Image.h"

#include <functional>

class JoyPadEvent;

class JoyPad : public engine::Component {
  ENGINE_COMPONENT(JoyPad, engine::Component)
 public:
  static constexpr float stayJudgeTime = 0.15f;

  engine::Ref<engine::Transform> joinPadView;
  engine::Ref<engine::Image> ball;
  engine::Vector3 initPos{-768.0f, -342.0f, 0.0f};
  std::function<void(engine::Vector2)> onStop;
  std::function<void(engine::Vector2)> onMove;
  std::function<void(engine::Vector2)> onStay;
  std::function<void()> onClick;
  bool relativeMode = false;

  // The pad view's local position.
  void SetPosition(engine::Vector2 pos);
  // The pad view's UI position (world position, anchored depth 10).
  void SetPosition(engine::Vector3 pos);
  void ResetPosition();
  // Moves the knob and steers: offset / 100 in absolute mode, the raw pixels in relative mode.
  void SetBallOffset(engine::Vector2 offset);
  void OnPointerUp(engine::Vector2 offset);
  void OnPointerDown();
  void OnPointerStay(engine::Vector2 offset);
  void ShowView();
  void HideView();
  // Stored on the touch area that drives this pad.
  void SetAvoidCheckRange(float minX, float maxX, float minY, float maxY);
  void set_touchArea(JoyPadEvent* area);

 private:
  float m_ButtonDownTime = 0.0f;
  engine::Ref<JoyPadEvent> m_TouchArea;
};
