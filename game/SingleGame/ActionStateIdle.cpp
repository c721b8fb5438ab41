/*
 * Puts the model into idle on entry and logs the neighbouring state's id on the way in and out.
 */
#include "SingleGame/ActionStateIdle.h"

#include "Common/RoleAnim.h"
#include "UtilityShared/GameDebug.h"

namespace {
// A null state gives empty text, so logging works when there is no state before or after.
std::string IdOf(const FSMState* state) { return state ? std::to_string(state->stateId()) : std::string(); }
}  // namespace

void ActionStateIdle::OnEnter(FSMState* preState) {
  ActionState::OnEnter(preState);
  if (RoleAnim* anim = roleAnim()) anim->Idle();
  GameDebug::LogShowy("Idle Enter preState:" + IdOf(preState));
}

void ActionStateIdle::OnExit(FSMState* nextState) {
  ActionState::OnExit(nextState);
  GameDebug::LogShowy("Idle Exit  nextState:" + IdOf(nextState));
}
