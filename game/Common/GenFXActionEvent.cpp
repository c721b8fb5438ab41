/*
 * Packs the spawning of an effect into the callback of a timed action event. The callback keeps
 * its own copy of the parameters and tests the role when it fires, not when the event is made.
 */
#include "Common/GenFXActionEvent.h"

#include "Common/ResourceManager.h"

GenFXActionEvent::GenFXActionEvent(RoleCtrl* playerView, ActionFXParam fxParam,
                                   std::function<void(engine::Node*)> onGenFX)
    : ActionEvent(fxParam.trrigerTime, [view = engine::Ref<RoleCtrl>(playerView), fxParam,
                                        onGenFX = std::move(onGenFX)] { Spawn(view, fxParam, onGenFX); }),
      m_FXName(fxParam.name) {}

void GenFXActionEvent::Spawn(const engine::Ref<RoleCtrl>& playerView, const ActionFXParam& fxParam,
                             const std::function<void(engine::Node*)>& onGenFX) {
  if (fxParam.name.empty() || !playerView) return;
  engine::Transform* role = playerView->transform();
  engine::Node* fx = ResourceManager::Load<engine::Node>(ResourceManager::battleEffectPath + "/" + fxParam.name)
                         .Instantiate(playerView->node());
  if (!fx) return;
  fx->transform()->SetPosition(role->TransformPoint(fxParam.position));
  fx->transform()->SetLocalEulerAngles(fxParam.rotation);
  // The authored scale is the effect's size in the world, whatever the role's own scale.
  engine::Vector3 roleScale = role->lossyScale();
  // The effect is a child of the role, so its scale is divided by the role's: an authored 2 under
  // a role scaled 4 becomes a local 0.5. A zero axis counts as 1 to avoid dividing by zero.
  for (int axis = 0; axis < 3; ++axis)
    if (roleScale[axis] == 0) roleScale[axis] = 1;
  fx->transform()->SetLocalScale(fxParam.scale / roleScale);
  if (onGenFX) onGenFX(fx);
}
