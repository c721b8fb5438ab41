#pragma once
// The transitions of the pet's action graph that the framework does not have.
#include "SingleGame/ActionTransition.h"

// Idle to run once the pet is commanded to move.
class Idle2RunTransition : public ActionTransition {
 public:
  using ActionTransition::ActionTransition;
  bool Meet() override;
};

// Run to idle once the pet is commanded to stand.
class Run2IdleTransition : public ActionTransition {
 public:
  using ActionTransition::ActionTransition;
  bool Meet() override;
};

// Into fever while the pet's fever is on.
class Idle2FeverTransition : public ActionTransition {
 public:
  using ActionTransition::ActionTransition;
  bool Meet() override;
};

// Out of fever once it is off (or the role is no pet).
class Fever2IdleTransition : public ActionTransition {
 public:
  using ActionTransition::ActionTransition;
  bool Meet() override;
};

// To the attack on the attack sign, or while the role has an enemy to fight.
class Any2AttackTransition : public ActionTransition {
 public:
  using ActionTransition::ActionTransition;
  bool Meet() override;
  bool MeetSign(int sign) override;
};
