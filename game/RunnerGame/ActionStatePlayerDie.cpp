/*
 * Plays out the pet's death: entering the state drops its label, hands its body to the physics and
 * sounds the failure, and updates then thin it step by step.
 */
#include "RunnerGame/ActionStatePlayerDie.h"

#include "Common/Audio.h"
#include "Common/AudioController.h"
#include "RunnerGame/IMBattleController.h"
#include "RunnerGame/MBattleController.h"
#include "RunnerGame/PlayerEntity.h"

#include "engine/physics/RigidBody.h"

void ActionStatePlayerDie::OnEnter(FSMState* preState) {
  ActionStateDie::OnEnter(preState);
  auto* pet = dynamic_cast<PlayerEntity*>(role());
  if (!pet) return;
  MBattleController* bc = pet->mBattleController();
  if (IMBattleController* listener = bc ? bc->IGameBattleController() : nullptr) listener->HidePlayerInfo(pet);
  // The body falls free.
  if (engine::RigidBody* body = pet->Rigidbody()) {
    // A kinematic body is not moved by gravity, and constraints could still hold it upright, so
    // both are lifted.
    body->SetIsKinematic(false);
    body->SetConstraints(engine::RigidbodyConstraints::None);
  }
  AudioController::instance()->PlayBattleSound(Audio::sound_fail, pet->transform()->position(), 1.0f);
}

void ActionStatePlayerDie::Update(float deltaTime) {
  ActionStateDie::Update(deltaTime);
  // The step is per update, not per second.
  if (auto* pet = dynamic_cast<PlayerEntity*>(role())) pet->UpdateFat(pet->fatValue() - 0.01f, false);
}
