/*
 * Logs the type name of the state about to be entered, or empty text for null.
 */
#include "SingleGame/AnyState.h"

#include "UtilityShared/GameDebug.h"
#include "UtilityShared/TypeName.h"

void AnyState::OnExit(FSMState* nextState) {
  ActionState::OnExit(nextState);
  GameDebug::Log("any  准备进入 : " + (nextState ? TypeName::Of(*nextState) : std::string()));
}
