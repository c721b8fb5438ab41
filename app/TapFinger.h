#pragma once
// A finger that taps a point: down on one frame, up a few frames later, as quick as a tap counts.
#include "engine/input/Input.h"
#include "engine/math/Vector.h"

class TapFinger {
 public:
  static constexpr int kFinger = 0;
  static constexpr int kTapFrames = 3;

  // Without `press` it only keeps the time a tap takes (a replay brings the touches itself).
  void Down(engine::InputSystem& input, engine::Vector2 at, bool press = true) {
    m_at = at;
    m_press = press;
    m_left = kTapFrames;
    if (press) input.PointerDown(kFinger, at);
  }
  // Call every frame while busy(); true on the frame the finger comes up.
  bool Step(engine::InputSystem& input) {
    if (m_left <= 0 || --m_left > 0) return false;
    if (m_press) input.PointerUp(kFinger, m_at);
    return true;
  }
  bool busy() const { return m_left > 0; }

 private:
  engine::Vector2 m_at{0.0f};
  bool m_press = true;
  int m_left = 0;
};
