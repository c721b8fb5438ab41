#pragma once
// Transitions of role action machines. ActionTransition never fires by itself; the framework's
// kinds below fire when a timed state finishes, on death and revival, or on a sign.
#include "Common/FSMTransition.h"

class ActionState;
class ProgressAction;
class RoleEntity;

class ActionTransition : public FSMTransition {
 public:
  using FSMTransition::FSMTransition;

  ActionState* fromAction() const;
  ActionState* toAction() const;
  // The role of the to-state's machine.
  RoleEntity* role() const;

 private:
  // toAction() for the to-state it was last asked about (checked on every tick).
  mutable const FSMState* m_LookedUp = nullptr;
  mutable ActionState* m_ToAction = nullptr;
};

// Leaves a timed state once it has finished; attach it to that same state.
class ProgressActionTransition : public ActionTransition {
 public:
  ProgressActionTransition(ProgressAction* fromState, FSMState* toState);
  bool Meet() override;
};

// To the die state once the role's hit points are gone.
class Any2DieTransition : public ActionTransition {
 public:
  using ActionTransition::ActionTransition;
  bool Meet() override;
};

// Out of the die state once the role's hit points are back.
class Die2IdleTransition : public ActionTransition {
 public:
  using ActionTransition::ActionTransition;
  bool Meet() override;
};

// To the hit state on the byHit sign.
class Any2ByHitTransition : public ActionTransition {
 public:
  using ActionTransition::ActionTransition;
  bool MeetSign(int sign) override;
};

// On the sign given at construction.
class SignTransition : public ActionTransition {
 public:
  SignTransition(int sign, FSMState* toState) : ActionTransition(toState), m_Sign(sign) {}
  bool MeetSign(int sign) override { return sign == m_Sign; }

 private:
  int m_Sign;
};
