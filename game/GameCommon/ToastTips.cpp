#include "GameCommon/ToastTips.h"

#include "Common/ColorPingPongAnim.h"
#include "EngineUtilities/ComponentExt.h"
#include "engine/core/ReflectionJson.h"
#include "engine/core/Template.h"
#include "engine/core/World.h"

ENGINE_REGISTER_COMPONENT(ToastTips) {
  ENGINE_FIELD(alphaFadeInCurve);
  ENGINE_FIELD(alphaFadeOutCurve);
  ENGINE_FIELD(scaleFadeInCurve);
  ENGINE_FIELD(scaleFadeOutCurve);
  ENGINE_FIELD(fxPref);
}

namespace {

constexpr float kShowTime = 0.2f;
constexpr float kHideTime = 0.4f;
constexpr float kFxLifetime = 5.0f;

}  // namespace

void ToastTips::Awake() {
  TipsBase::Awake();
  SetTextEffects(false);
  if (fxPref) fxPref->SetActive(false);
}

TransformAnim* ToastTips::Tween() {
  // Found or added on first use and then kept.
  if (!_mTransformAnim) _mTransformAnim = GetOrAddComponent<TransformAnim>(node());
  return _mTransformAnim.get();
}

void ToastTips::SetTextEffects(bool on) {
  if (!contentText) return;
  for (auto* effect : contentText->node()->GetComponents<ColorPingPongAnim>()) effect->SetEnabled(on);
}

void ToastTips::SetContent(const std::string& content) {
  if (contentText) contentText->SetText(content);
}

void ToastTips::Show() {
  m_IsShowing = true;
  MUiAnimTools->InitCurve(alphaFadeInCurve);
  // The fade starts from the current look, so the tip is made transparent first.
  UIAnimTools::SetImgTxtAlpha(node(), 0.0f);
  engine::Ref<ToastTips> self(this);
  // The tip may be destroyed during the 0.2 s fade, hence the check on the reference.
  MUiAnimTools->UIAlpha(node(), 1.0f, kShowTime, [self] {
    if (self) self->SetTextEffects(true);
  });
  transform()->SetLocalScale({0.0f, 0.0f, 0.0f});
  Tween()->SetCurve(scaleFadeInCurve);
  Tween()->ScaleTo(transform(), {1.0f, 1.0f, 1.0f}, kShowTime, {});
  if (fxPref) {
    // The copy goes under the template's parent and is moved to the tip. Awake switched the
    // template off, so the copy has to be activated itself.
    engine::Node* fx = engine::Instantiate(*fxPref, fxPref->parent());
    fx->transform()->SetPosition(transform()->position());
    fx->SetActive(true);
    world().Destroy(fx, kFxLifetime);
  }
}

void ToastTips::Hide() {
  // Cleared as the fade begins, so isShowing is already false during the 0.4 s in which the node
  // still exists.
  m_IsShowing = false;
  MUiAnimTools->InitCurve(alphaFadeOutCurve);
  engine::Ref<engine::Node> self(node());
  MUiAnimTools->UIAlpha(node(), 0.0f, kHideTime, [self] {
    if (self) self->world().Destroy(self.get());
  });
  Tween()->SetCurve(scaleFadeOutCurve);
  // The tip swells to one and a half times its size over the same 0.4 s as the fade.
  Tween()->ScaleTo(transform(), {1.5f, 1.5f, 1.5f}, kHideTime, {});
}
