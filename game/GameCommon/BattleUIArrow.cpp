/*
 * Turns the arrow about z towards a target and gives its text a half turn where the arrow's angle
 * would invert it.
 */
#include "GameCommon/BattleUIArrow.h"

#include "engine/core/ReflectionJson.h"
#include "engine/math/Quaternion.h"

#include <cmath>
#include <numbers>

ENGINE_REGISTER_COMPONENT(BattleUIArrow) {
  ENGINE_FIELD(rotateOffset);
  ENGINE_FIELD(goText);
  ENGINE_FIELD(m_Dir);
  ENGINE_FIELD(targetPos);
  ENGINE_FIELD(mPosition);
  ENGINE_FIELD(curAngle);
}

void BattleUIArrow::SetTargetUIPos(engine::Vector3 p) {
  targetPos = p;
  mPosition = transform()->position();
  m_Dir = targetPos - mPosition;
  const float angle = std::atan2(m_Dir.y, m_Dir.x) * 180.0f / std::numbers::pi_v<float>;
  transform()->SetLocalEulerAngles({0.0f, 0.0f, angle + rotateOffset});
  // atan2 gives -180 to 180, so an angle of -90 becomes 270 here.
  const float a = std::fmod(angle + 360.0f, 360.0f);
  if (!goText) return;
  curAngle = a;
  // Past the vertical the turned text would read upside down.
  if (a < 90.0f || a > 270.0f) {
    const engine::Vector3 s = goText->transform()->localScale();
    // Negating both x and y is a half turn, which cancels the -180 of the default rotateOffset for
    // a target straight to the right.
    goText->transform()->SetLocalScale({-1.0f, -1.0f, s.z});
  }
}
