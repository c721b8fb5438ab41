/*
 * Ties the sound settings' members to the names reflection knows them by; the per-role record
 * nests the single-sound one.
 */
#include "Common/ActionAudioParam.h"

#include "engine/core/ReflectionJson.h"

void ActionAudioParam::Reflect(engine::Fields<ActionAudioParam>& f) {
  f("resPath", &ActionAudioParam::resPath)("trrigerTime", &ActionAudioParam::trrigerTime);
}

void PlayerActionsAudioParam::Reflect(engine::Fields<PlayerActionsAudioParam>& f) {
  // `skillDamage` is a list of sounds, while the other three hold one each.
  f("lightAttack", &PlayerActionsAudioParam::lightAttack)("heavyAttack1", &PlayerActionsAudioParam::heavyAttack1)(
      "heavyAttack2", &PlayerActionsAudioParam::heavyAttack2)("skillDamage", &PlayerActionsAudioParam::skillDamage);
}
