#pragma once
// The kinds of action a role performs. The value names are also the names of the animator states
// RoleAnim plays by name, so they must not be renamed.
#include "engine/core/Reflection.h"

#include <string>
#include <string_view>

enum class ActionType {
  None = 0,
  Idle = 1,
  Run = 2,
  MoveLeft = 3,
  MoveRight = 4,
  MoveForward = 5,
  MoveBackward = 6,
  LightAttack = 7,
  MoveLightAttack = 8,
  Jump = 9,
  JumpAttack = 10,
  Landing = 11,
  HeavyAttack = 12,
  Hurt = 13,
  Die = 14,
  Leisure = 15,
  Win = 16,
  Skill01 = 17,
  Defense = 18,
  HitBySkill01 = 19,
  Fall = 20,
  SkillRush = 21,
  SkillMiss = 22,
  SkillHit = 23,
  SkillPose = 24,
  Dizzy = 25,
  Angry = 26,
  Sad = 27,
  Wound = 28,
};
ENGINE_ENUM_NAMES(ActionType, None, Idle, Run, MoveLeft, MoveRight, MoveForward, MoveBackward, LightAttack,
                  MoveLightAttack, Jump, JumpAttack, Landing, HeavyAttack, Hurt, Die, Leisure, Win, Skill01, Defense,
                  HitBySkill01, Fall, SkillRush, SkillMiss, SkillHit, SkillPose, Dizzy, Angry, Sad, Wound)

// The value's name ("Idle"); its number as text for a value outside the list.
std::string ActionTypeName(ActionType type);
// The value with exactly that name, or false.
bool ActionTypeFromName(std::string_view name, ActionType& type);
