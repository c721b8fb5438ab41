/*
 * Lays a spinning, fat-dependent pose over the ordinary run. An update first lets the run state
 * move the pet, then turns the model and sets the body's height, shape and scale. Entry saves the
 * model's rotation and exit puts it back, so the two belong together; exit also returns the body
 * to height 0 and has UpdateFat shape it again for the same fat.
 */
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
    model->SetLocalRotation(engine::quat::Identity());
  }
}

void ActionStatePlayerFever::Update(float deltaTime) {
  ActionStateRun::Update(deltaTime);
  auto* pet = dynamic_cast<PlayerEntity*>(role());
  if (!pet) return;
  if (engine::Transform* model = ModelOf(pet)) {
    if (RoleAnim* anim = roleAnim()) anim->SetAnimatorInteger("State", MActionStateType::fever);
    // The spin winds up over half a second.
    const float angle = engine::mathf::Lerp(0.0f, PlayerEntity::feverRotateSpeed, 2.0f * curTime());
    // A turn per update, added to the rotation so far: with curTime() at 0.25 the factor is 0.5
    // and the step half of feverRotateSpeed.
    model->Rotate({angle, 0.0f, 0.0f});
  }
  const float fat = pet->fatValue();
  engine::Transform* body = pet->transform();
  const engine::Vector3 lp = body->localPosition();
  // The height grows with the scale below: a fat of 0.4 gives height 0.8, s 1.2 and a width of
  // 0.96.
  body->SetLocalPosition({lp.x, 0.6f + 0.5f * fat, lp.z});
  if (engine::SkinnedMeshRenderer* mesh = pet->skinnedMesh.get()) {
    mesh->SetBlendShapeWeight(0, 20.0f);
    mesh->SetBlendShapeWeight(1, 0.0f);
  }
  const float s = 1.0f + 0.5f * fat;
  body->SetLocalScale({0.8f * s, s, s});
}

void ActionStatePlayerFever::OnExit(FSMState* nextState) {
  ActionStateRun::OnExit(nextState);
  auto* pet = dynamic_cast<PlayerEntity*>(role());
  if (!pet) return;
  if (RoleAnim* anim = roleAnim()) anim->SetAnimatorInteger("State", MActionStateType::idle);
  if (engine::Transform* model = ModelOf(pet)) model->SetLocalRotation(m_RcOriginalRot);
  const engine::Vector3 lp = pet->transform()->localPosition();
  pet->transform()->SetLocalPosition({lp.x, 0.0f, lp.z});
  pet->UpdateFat(pet->fatValue(), false);
}
