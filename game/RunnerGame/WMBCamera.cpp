/*
 * Moves the rig after the pet every frame and starts the boss view once the pet has a target boss.
 * Without a level or a pet the rig stays where it is.
 */
#include "RunnerGame/WMBCamera.h"

#include "Common/TransformAnim.h"
#include "RunnerGame/BossEntity.h"
#include "RunnerGame/PlayerEntity.h"
#include "engine/core/Node.h"
#include "engine/core/ReflectionJson.h"
#include "engine/render/Camera.h"

#include <glm/common.hpp>

ENGINE_REGISTER_COMPONENT(WMBCamera) { ENGINE_FIELD(camPos2); }

TransformAnim* WMBCamera::transformAnim() {
  if (!m_TranslateAnim) m_TranslateAnim = node()->AddComponent<TransformAnim>();
  return m_TranslateAnim.get();
}

void WMBCamera::ShowPos2() {
  engine::Camera* cam = Camera();
  if (!cam || !camPos2) return;
  transformAnim()->MoveTo(cam->transform(), camPos2->position(), 1.0f, {});
  transformAnim()->RotateTo(cam->transform(), camPos2->rotation(), 1.0f, {});
}

void WMBCamera::Update() {
  // The rig follows the pet instead of easing towards a target.
  engine::Component::Update();
  const LevelContext* lv = level();
  PlayerEntity* pet = lv ? lv->pet.get() : nullptr;
  if (!pet) return;
  if (pet->curTargetBoss && !m_IsShowPos2) {
    // Set before the call, so the glide is tried once even if the camera or camPos2 is absent.
    m_IsShowPos2 = true;
    ShowPos2();
  }
  // Stands after the boss check, so a failed pet only stops the following.
  if (pet->fail()) return;
  const engine::Vector3 at = transform()->position();
  const engine::Vector3 target = pet->transform()->position();
  // Sideways, each update covers the share m_LerpSpeed of the gap: at 0.25, a gap of 4 closes by
  // 1.
  transform()->SetPosition({glm::mix(at.x, target.x, m_LerpSpeed), 0.0f, target.z});
}
