/*
 * Ties the effect settings' members to the names reflection knows them by. The per-role record
 * nests one effect for each of three attacks and, unlike the sound settings, has no skill list.
 */
#include "Common/ActionFXParam.h"

#include "engine/core/ReflectionJson.h"

void ActionFXParam::Reflect(engine::Fields<ActionFXParam>& f) {
  f("name", &ActionFXParam::name)("trrigerTime", &ActionFXParam::trrigerTime)("position", &ActionFXParam::position)(
      "rotation", &ActionFXParam::rotation)("scale", &ActionFXParam::scale);
}

void PlayerActionsFXParam::Reflect(engine::Fields<PlayerActionsFXParam>& f) {
  f("lightAttack", &PlayerActionsFXParam::lightAttack)("heavyAttack1", &PlayerActionsFXParam::heavyAttack1)(
      "heavyAttack2", &PlayerActionsFXParam::heavyAttack2);
}
