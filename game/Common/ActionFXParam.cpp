/*
 * Lists the fields of the attack effect settings for reflection, with one effect per attack kind
 * and, unlike the sound settings, no entry for skills.
 */
#include "Common/ActionFXParam.h"

#include "engine/core/ReflectionJson.h"

void ActionFXParam::Reflect(engine::Fields<ActionFXParam>& f) {
  ENGINE_FIELD(name);
  ENGINE_FIELD(trrigerTime);
  ENGINE_FIELD(position);
  ENGINE_FIELD(rotation);
  ENGINE_FIELD(scale);
}

void PlayerActionsFXParam::Reflect(engine::Fields<PlayerActionsFXParam>& f) {
  ENGINE_FIELD(lightAttack);
  ENGINE_FIELD(heavyAttack1);
  ENGINE_FIELD(heavyAttack2);
}
