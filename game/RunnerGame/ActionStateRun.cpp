/*
 * Moves the pet on each update by its commanded direction and speed, then paces the animation by
 * its move vector.
 */
#include "RunnerGame/ActionStateRun.h"

#include "Common/RoleAnim.h"
#include "RunnerGame/PlayerEntity.h"

void ActionStateRun::OnEnter(FSMState* preState) {
  ActionState::OnEnter(preState);
  if (RoleEntity* r = role()) r->set_hasMoved(true);
}

void ActionStateRun::Update(float deltaTime) {
  ActionState::Update(deltaTime);
  auto* pet = dynamic_cast<PlayerEntity*>(role());
  if (!pet) return;
  pet->Move(pet->ctrlMoveVec(), pet->speed());
  // A move vector of length 0.1 gives the animation 1.5.
  if (RoleAnim* anim = roleAnim()) anim->Move(engine::vec::Magnitude(pet->moveVec()) * moveAnimSpeedFactor);
}
