/*
 * Turns held direction keys, or else the left stick, into a steering deflection. The ramp lives in
 * m_held and m_direction between calls, so Update should run once a frame.
 */
#include "engine/input/KeySteering.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
bool AnyHeld(const InputSystem& input, std::initializer_list<KeyCode> keys) {
  return std::any_of(keys.begin(), keys.end(), [&](KeyCode k) { return input.GetKey(k); });
}
}  // namespace

std::optional<Vector2> KeySteering::Update(const InputSystem& input, float dt) {
  const bool left = AnyHeld(input, {KeyCode::LeftArrow, KeyCode::A, KeyCode::PadLeft});
  const bool right = AnyHeld(input, {KeyCode::RightArrow, KeyCode::D, KeyCode::PadRight});
  if (left || right) {
    const int direction = left == right ? 0 : (right ? 1 : -1);
    // A change of direction ramps up again, as a finger sweeping across the pad passes its middle.
    if (direction != m_direction) m_held = 0.0f;
    m_direction = direction;
    // A negative dt counts as 0, and the cap keeps the ratio at 1 or less: 0.06 s of 0.15 gives
    // 0.4.
    m_held = std::min(m_held + std::max(dt, 0.0f), rampTime);
    return Vector2(static_cast<float>(direction) * (m_held / rampTime), 0.0f);
  }
  Reset();
  const Vector2 stick(input.GetAxis(PadAxis::LeftX), input.GetAxis(PadAxis::LeftY));
  // Tests the stick's length, not each axis: (0.15, 0.15) is about 0.21 long and counts.
  if (std::sqrt(stick.x * stick.x + stick.y * stick.y) < stickRest) return std::nullopt;
  return stick;
}

}  // namespace engine
