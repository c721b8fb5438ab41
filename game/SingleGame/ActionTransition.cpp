/*
 * Decides when a role's machine changes state, by polling conditions in Meet or matching a sign in
 * MeetSign. The role is reached through the to-state, so a wildcard from-state needs no special
 * care.
 */
#include "SingleGame/ActionTransition.h"

#include "SingleGame/ActionStateType.h"
#include "SingleGame/ProgressAction.h"
#include "SingleGame/RoleEntity.h"

ActionState* ActionTransition::fromAction() const { return dynamic_cast<ActionState*>(fromState()); }

ActionState* ActionTransition::toAction() const {
  FSMState* to = toState();
  // The cast is repeated only when the to-state differs from the last one; both cached pointers
  // start null, which already suits a null to-state.
  if (to != m_LookedUp) {
    m_LookedUp = to;
    m_ToAction = dynamic_cast<ActionState*>(to);
  }
  return m_ToAction;
}

RoleEntity* ActionTransition::role() const {
  ActionState* to = toAction();
  return to ? to->role() : nullptr;
}

ProgressActionTransition::ProgressActionTransition(ProgressAction* fromState, FSMState* toState)
    : ActionTransition(fromState, toState) {}

bool ProgressActionTransition::Meet() {
  auto* timed = dynamic_cast<ProgressAction*>(fromState());
  return timed && timed->finished();
}

bool Any2DieTransition::Meet() {
  // Exactly 0 hit points counts as dead, the complement of the revival test below.
  RoleEntity* r = role();
  return r && r->hp() <= 0;
}

bool Die2IdleTransition::Meet() {
  RoleEntity* r = role();
  return r && r->hp() > 0;
}

bool Any2ByHitTransition::MeetSign(int sign) { return sign == ActionStateType::byHit; }
