/*
 * Tests when the pet's action graph may change state, reading the pet's move command, fever flag
 * and current enemy afresh on each call and storing nothing.
 */
#include "RunnerGame/PlayerTransitions.h"

#include "RunnerGame/EnemyEntity.h"
#include "RunnerGame/MActionStateType.h"
#include "RunnerGame/PlayerEntity.h"

namespace {

PlayerEntity* PetOf(const ActionTransition& t) { return dynamic_cast<PlayerEntity*>(t.role()); }

float SqrMoveVec(const PlayerEntity& pet) { return engine::vec::SqrMagnitude(pet.ctrlMoveVec()); }

}  // namespace

bool Idle2RunTransition::Meet() {
  PlayerEntity* pet = PetOf(*this);
  return pet && SqrMoveVec(*pet) > 0.0f;
}

bool Run2IdleTransition::Meet() {
  PlayerEntity* pet = PetOf(*this);
  // A squared length is never below zero, so this holds only for a zero command, exactly when the
  // idle-to-run test fails.
  return pet && SqrMoveVec(*pet) <= 0.0f;
}

bool Idle2FeverTransition::Meet() {
  PlayerEntity* pet = PetOf(*this);
  return pet && pet->fever();
}

bool Fever2IdleTransition::Meet() {
  PlayerEntity* pet = PetOf(*this);
  // A role that is no pet passes here, though the tests above refuse it, so it cannot be held in
  // fever.
  return !pet || !pet->fever();
}

bool Any2AttackTransition::Meet() {
  // Any role with an enemy to fight; only the pet has that field.
  PlayerEntity* pet = PetOf(*this);
  return pet && pet->curTargetEnemy;
}

bool Any2AttackTransition::MeetSign(int sign) { return sign == MActionStateType::attack; }
