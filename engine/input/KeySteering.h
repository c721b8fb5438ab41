#pragma once
// Steering from the keyboard and game pads, as a deflection of an on-screen steering pad: -1..1 on
// each axis, where length 1 is the pad's full reach, so whoever turns a finger's offset into
// steering can take this one the same way.
//  - Left/Right (the arrows, A/D, a pad's d-pad) ramp to full deflection over rampTime while held
//    and drop to 0 when released; both directions held give 0.
//  - A pad's left stick gives its position as it stands once it leaves stickRest (a resting stick
//    never reads exactly 0); the keys win while one is held.
#include "engine/input/Input.h"
#include "engine/math/Vector.h"

#include <optional>

namespace engine {

class KeySteering {
 public:
  static constexpr float rampTime = 0.15f;
  static constexpr float stickRest = 0.2f;

  // Advances by `dt` seconds with this frame's input: the deflection, or nothing while no steering
  // key is held and the stick rests.
  std::optional<Vector2> Update(const InputSystem& input, float dt);
  // Forgets the ramp (a finger took over).
  void Reset() { m_held = 0.0f, m_direction = 0; }

 private:
  float m_held = 0.0f;  // seconds the current direction has been held
  int m_direction = 0;  // -1 left, 1 right, 0 none
};

}  // namespace engine
