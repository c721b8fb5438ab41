#pragma once
// Authored effect settings of a role's attacks: which effect template to spawn, when, and where
// relative to the role.
#include "engine/core/Reflection.h"
#include "engine/math/Vector.h"

#include <string>

struct ActionFXParam {
  std::string name;                // effect template under "Scene/Battle/Effects"
  float trrigerTime = 0;           // trigger point, in the unit the caller feeds its event
  engine::Vector3 position{0.0f};  // in the role's local space
  engine::Vector3 rotation{0.0f};  // Euler degrees relative to the role
  engine::Vector3 scale{1.0f};     // the effect's resulting world scale

  static void Reflect(engine::Fields<ActionFXParam>& f);
};

struct PlayerActionsFXParam {
  ActionFXParam lightAttack;
  ActionFXParam heavyAttack1;
  ActionFXParam heavyAttack2;

  static void Reflect(engine::Fields<PlayerActionsFXParam>& f);
};
