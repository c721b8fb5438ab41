#include "RunnerGame/ActionStatePlayerFever.h"

#include "Common/RoleAnim.h"
#include "Common/RoleCtrl.h"
#include "RunnerGame/PlayerEntity.h"

#include "engine/render/SkinnedMeshRenderer.h"

namespace {

engine::Transform* ModelOf(RoleEntity* role) {
  RoleCtrl* model = role ? role->rc() : nullptr;
  return model ? model->transform() : nullptr;
}

}  // namespace

void ActionStatePlayerFever::OnEnter(FSMState* preState) {
  ActionStateRun::OnEnter(preState);
  if (engine::Transform* model = ModelOf(role())) {
    m_RcOriginalRot = model->localRotation();
    m_RcOriginalScale = model->localScale();
    model->SetLocalRotation(engine::quat::Identity());
  }
}

void ActionStatePlayerFever::Update(float deltaTime) {
  ActionStateRun::Update(deltaTime);
  auto* pet = dynamic_cast<PlayerEntity*>(role());
  if (!pet) return;
  if (engine::SkinnedMeshRenderer* mesh = pet->skinnedMesh.get()) {
    mesh->SetBlendShapeWeight(0, 20.0f);
    mesh->SetBlendShapeWeight(1, 0.0f);
  }
  engine::Transform* model = ModelOf(pet);
  if (!model) return;
  if (RoleAnim* anim = roleAnim()) anim->SetAnimatorInteger("State", MActionStateType::fever);
  // The spin winds up over half a second.
  const float angle = engine::mathf::Lerp(0.0f, PlayerEntity::feverRotateSpeed, 2.0f * curTime());
  model->Rotate({angle, 0.0f, 0.0f});
  // The ball floats 0.6 + 0.5 x fat above the track at (0.8 s, s, s) of the pet's size, s = 1 + 0.5 x
  // fat. The pet's node keeps its run scale, so the model takes what is left over. The squash is on
  // x, the spin axis, so it holds whichever way the ball has turned.
  const float fat = pet->fatValue();
  const float s = 1.0f + 0.5f * fat;
  const engine::Vector3 own = pet->transform()->localScale();
  pet->SetModelLift((0.6f + 0.5f * fat) / own.y);
  model->SetLocalScale(
      {m_RcOriginalScale.x * 0.8f * s / own.x, m_RcOriginalScale.y * s / own.y, m_RcOriginalScale.z * s / own.z});
}

void ActionStatePlayerFever::OnExit(FSMState* nextState) {
  ActionStateRun::OnExit(nextState);
  auto* pet = dynamic_cast<PlayerEntity*>(role());
  if (!pet) return;
  if (RoleAnim* anim = roleAnim()) anim->SetAnimatorInteger("State", MActionStateType::idle);
  pet->SetModelLift(0.0f);
  if (engine::Transform* model = ModelOf(pet)) {
    model->SetLocalRotation(m_RcOriginalRot);
    model->SetLocalScale(m_RcOriginalScale);
  }
  pet->UpdateFat(pet->fatValue(), false);
}
