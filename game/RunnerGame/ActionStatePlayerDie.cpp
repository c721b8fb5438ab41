#include "RunnerGame/ActionStatePlayerDie.h"

#include "Common/Audio.h"
#include "Common/AudioController.h"
#include "RunnerGame/IMBattleController.h"
#include "RunnerGame/PlayerEntity.h"
#include "RunnerGame/WeightRules.h"

#include "engine/physics/RigidBody.h"

void ActionStatePlayerDie::OnEnter(FSMState* preState) {
  ActionStateDie::OnEnter(preState);
  auto* pet = dynamic_cast<PlayerEntity*>(role());
  if (!pet) return;
  const LevelContext* level = pet->level();
  if (IMBattleController* listener = level ? level->hud() : nullptr) listener->HidePlayerInfo(pet);
  // The body falls free.
  if (engine::RigidBody* body = pet->Rigidbody()) {
    body->SetIsKinematic(false);
    body->SetConstraints(engine::RigidbodyConstraints::None);
  }
  AudioController::instance()->PlayBattleSound(Audio::sound_fail, pet->transform()->position(), 1.0f);
}

void ActionStatePlayerDie::Update(float deltaTime) {
  ActionStateDie::Update(deltaTime);
  if (auto* pet = dynamic_cast<PlayerEntity*>(role()))
    pet->UpdateFat(pet->fatValue() - WeightRules::kDyingFatLossPerFrame, false);
}
