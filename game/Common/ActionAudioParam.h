#pragma once
// Authored sound settings of a role's attacks: which sound to play and when.
#include "engine/core/Reflection.h"

#include <string>
#include <vector>

struct ActionAudioParam {
  std::string resPath;  // sound resource path
  float trrigerTime = 0;

  static void Reflect(engine::Fields<ActionAudioParam>& f);
};

struct PlayerActionsAudioParam {
  ActionAudioParam lightAttack;
  ActionAudioParam heavyAttack1;
  ActionAudioParam heavyAttack2;
  std::vector<ActionAudioParam> skillDamage;

  static void Reflect(engine::Fields<PlayerActionsAudioParam>& f);
};
