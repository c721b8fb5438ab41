/*
 * Launches a pet that steps on the plate through a momentary force on its translate animation,
 * then plays the plate's own animation and the jump sound. The animator is looked up once in
 * Start, and a plate without one still launches the pet.
 */
#include "RunnerGame/SpringPlateEntity.h"

#include "Common/Audio.h"
#include "Common/AudioController.h"
#include "Common/Force.h"
#include "Common/TranslateAnim.h"
#include "RunnerGame/PlayerEntity.h"
#include "UtilityShared/GameDebug.h"
#include "engine/anim/Animator.h"
#include "engine/core/Node.h"
#include "engine/core/ReflectionJson.h"
#include "engine/physics/Collider.h"

ENGINE_REGISTER_COMPONENT(SpringPlateEntity) { ENGINE_FIELD(power); }

void SpringPlateEntity::Start() {
  engine::Component::Start();
  m_Anim = node()->GetComponentInChildren<engine::Animator>();
}

void SpringPlateEntity::OnTriggerEnter(engine::Collider* other) {
  if (const LevelContext* lv = level(); !lv || other->node()->layer() != lv->layers.player) return;
  // Only the pet's own collider carries its entity; anything else on its layer is passed over.
  PlayerEntity* player = other->node()->GetComponent<PlayerEntity>();
  if (!player) return;
  // The direction has no sideways part and rises 0.6 for every 1.0 forward; power is set per
  // plate.
  player->translateAnim()->AddMomentaryForce(Force({0.0f, 0.6f, 1.0f}, power, 2.0f));
  if (m_Anim) m_Anim->SetTrigger("Spring");
  AudioController::instance()->PlayBattleSound(Audio::sound_jump, transform()->position(), 1.0f);
  GameDebug::LogError("player jump");
}
