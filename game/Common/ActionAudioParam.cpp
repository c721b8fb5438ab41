/*
 * Lists the fields of the attack sound settings for reflection; skillDamage is a list, so a skill
 * can carry several timed sounds.
 */
#include "Common/ActionAudioParam.h"

#include "engine/core/ReflectionJson.h"

void ActionAudioParam::Reflect(engine::Fields<ActionAudioParam>& f) {
  ENGINE_FIELD(resPath);
  ENGINE_FIELD(trrigerTime);
}

void PlayerActionsAudioParam::Reflect(engine::Fields<PlayerActionsAudioParam>& f) {
  ENGINE_FIELD(lightAttack);
  ENGINE_FIELD(heavyAttack1);
  ENGINE_FIELD(heavyAttack2);
  ENGINE_FIELD(skillDamage);
}
