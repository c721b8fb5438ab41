/*
 * Sets up a role's root node and links its appearance to its animation driver. Awake makes sure
 * both components exist and applies the scale; InitSkin then has the appearance build a model and
 * hands the resulting animator to the driver.
 */
#include "Common/RoleCtrl.h"

#include "Common/RoleSkin.h"
#include "Common/TransformAnim.h"
#include "EngineUtilities/ComponentExt.h"
#include "engine/core/ReflectionJson.h"

ENGINE_REGISTER_COMPONENT(RoleCtrl) {
  ENGINE_FIELD(defaultScale);
  ENGINE_FIELD(m_RoleId);
  ENGINE_FIELD(actionsFxParam);
  ENGINE_FIELD(actionsAudioParam);
}

namespace {

// An inactive child is skipped with its whole subtree, so nodes switched on later keep their old
// layer.
void SetLayerOfActive(engine::Node* node, int layer) {
  node->SetLayer(layer);
  for (const auto& child : node->children())
    if (child->activeInHierarchy()) SetLayerOfActive(child.get(), layer);
}

}  // namespace

void RoleCtrl::Awake() {
  Component::Awake();
  m_RoleAnim = GetOrAddComponent<RoleAnim>(node());
  m_RoleAppearence = GetOrAddComponent<RoleSkin>(node());
  transform()->SetLocalScale(engine::Vector3(1.0f) * defaultScale);
}

engine::Node* RoleCtrl::Model() const {
  if (auto* appearence = roleAppearence()) return appearence->Model();
  return node()->GetChild(0);
}

// Uses m_RoleId, which must be set beforehand. A failed Init yields null, which clears the
// driver's stored animator.
void RoleCtrl::InitSkin(int _skinIndex) {
  if (auto* appearence = roleAppearence()) OnUpdateAnimator(appearence->Init(m_RoleId, _skinIndex));
}

void RoleCtrl::OnUpdateAnimator(engine::Animator* animator) {
  if (auto* anim = roleAnim()) anim->set_animator(animator);
}

void RoleCtrl::SetLayer(int layer) { SetLayerOfActive(node(), layer); }

TransformAnim* RoleCtrl::transformAnim() { return GetOrAddComponent<TransformAnim>(node()); }
