/*
 * Switches the looks of a role's model by changing shaders, colours and node activity on its
 * renderers. The looks share the cache m_Renders, filled in Start and again whenever a subclass
 * swaps the model. The menu look, the normal battle look and the shadow alpha go through
 * renders(), which can refill an empty cache; the hidden and invisible looks use just what is
 * cached.
 */
#include "Common/RoleAppearenceBase.h"

#include "Common/RoleCtrl.h"
#include "engine/core/ReflectionJson.h"

namespace {

constexpr const char* kShadowColor = "_ShadowColor";

// Drops empty references and keeps the order, so the result can be used without null checks.
std::vector<engine::Renderer*> Live(const std::vector<engine::Ref<engine::Renderer>>& refs) {
  std::vector<engine::Renderer*> out;
  for (const auto& r : refs)
    if (r) out.push_back(r.get());
  return out;
}

// Undoes the deactivation done by OnBattleInvisiableStatus; without it a changed material would
// stay unseen.
void Activate(engine::Renderer* r) {
  if (!r->node()->activeSelf()) r->node()->SetActive(true);
}

}  // namespace

ENGINE_REGISTER_COMPONENT(RoleAppearenceBase) {
  ENGINE_FIELD(roleShowShadowColor);
  ENGINE_FIELD(m_BattleShadowColor);
  ENGINE_FIELD(outlineFactor);
  ENGINE_FIELD(roleShowFresnelBright);
  ENGINE_FIELD(roleShowFresnelPow);
  ENGINE_FIELD(roleShowBrightness);
  ENGINE_FIELD(m_Renders);
}

// One live entry is enough for the cache to be used as it stands; the model is searched when none
// is left. Without a model the result is empty.
std::vector<engine::Renderer*> RoleAppearenceBase::renders() {
  std::vector<engine::Renderer*> out = Live(m_Renders);
  if (!out.empty()) return out;
  engine::Node* model = Model();
  if (!model) return out;
  out = model->GetComponentsInChildren<engine::Renderer>(true);
  m_Renders.assign(out.begin(), out.end());
  return out;
}

void RoleAppearenceBase::Start() {
  Component::Start();
  CacheActiveRenderers();
}

void RoleAppearenceBase::CacheActiveRenderers() {
  // Cleared before the model is asked for, so having no model leaves an empty cache instead of the
  // old renderers.
  m_Renders.clear();
  if (engine::Node* model = Model()) {
    auto active = model->GetComponentsInChildren<engine::Renderer>(false);
    m_Renders.assign(active.begin(), active.end());
  }
}

void RoleAppearenceBase::OnRoleShowStatus() { OnRoleShowStatus(renders()); }

void RoleAppearenceBase::OnRoleShowStatus(const std::vector<engine::Renderer*>& renderers) {
  for (engine::Renderer* r : renderers) {
    if (!r) continue;
    auto mat = r->material();
    mat->SetShader(normalShader_High);
    mat->SetColor(kShadowColor, roleShowShadowColor);
    mat->SetFloat("_InnerGrowBright", roleShowFresnelBright);
    mat->SetFloat("_InnerGrowPow", roleShowFresnelPow);
    mat->SetFloat("_Bright", roleShowBrightness);
  }
}

void RoleAppearenceBase::OnBattleNormalStatus() { OnBattleNormalStatus(renders()); }

void RoleAppearenceBase::OnBattleNormalStatus(const std::vector<engine::Renderer*>& rederers) {
  // Models outside a RoleCtrl, such as a bare display model, keep their current look.
  if (!node()->GetComponentInParent<RoleCtrl>()) return;
  for (engine::Renderer* r : rederers) {
    if (!r) continue;
    Activate(r);
    auto mat = r->material();
    mat->SetShader(normalShader_High);
    mat->SetColor(kShadowColor, m_BattleShadowColor);
  }
}

void RoleAppearenceBase::OnBattleHiddenStatus() {
  for (engine::Renderer* r : Live(m_Renders)) {
    Activate(r);
    auto mat = r->material();
    mat->SetColor(engine::Color(1, 1, 1, 1));
    mat->SetShader(hiddenShader);
  }
}

void RoleAppearenceBase::OnBattleInvisiableStatus() {
  for (engine::Renderer* r : Live(m_Renders)) {
    if (r->node()->activeSelf()) r->node()->SetActive(false);
    r->material()->SetColor(engine::Color(0, 0, 0, 0));
  }
}

void RoleAppearenceBase::SetShadowAlpha(float a) {
  for (engine::Renderer* r : renders()) {
    // The shared material is tested first, so material() is asked for just on renderers whose
    // shadow colour will change.
    auto shared = r->sharedMaterial();
    if (!shared || !shared->HasProperty(kShadowColor)) continue;
    auto mat = r->material();
    // The colour is read back so that its red, green and blue survive; just the alpha is replaced.
    engine::Color c = mat->GetColor(kShadowColor);
    c.a = a;
    mat->SetColor(kShadowColor, c);
  }
}
