/*
 * Fades a node's graphics through UIAnimTools: Init records the authored alphas, _Show fades from
 * 0 back to them and _Hide fades to 0.
 */
#include "Common/AlphaShowHideUI.h"

#include "EngineUtilities/ComponentExt.h"

#include "engine/core/ReflectionJson.h"

ENGINE_REGISTER_COMPONENT(AlphaShowHideUI) { ENGINE_FIELD(MUiAnimTools); }

void AlphaShowHideUI::Awake() {
  ShowHideObject::Awake();
  Init();
}

void AlphaShowHideUI::Init() {
  if (!MUiAnimTools) MUiAnimTools = GetOrAddComponent<UIAnimTools>(node());
  // Has to run before anything lowers the alphas, because _Show uses these lists as its target.
  UIAnimTools::GetImgTxtAlpha(node(), imgAlphas, txtAlphas, rawAlphas);
}

void AlphaShowHideUI::_Show(Action onEnd) {
  SetAlpha(0.0f);
  if (!node()->activeInHierarchy() || !MUiAnimTools) return;
  MUiAnimTools->UIAlpha(node(), imgAlphas, txtAlphas, rawAlphas, showAnimTime, std::move(onEnd),
                        UIAnimTools::EaseType::Curve);
}

void AlphaShowHideUI::_Hide(Action onEnd) {
  // Unlike in _Show, an early return leaves the alphas as they were; onEnd is dropped here too.
  if (!node()->activeInHierarchy() || !MUiAnimTools) return;
  MUiAnimTools->UIAlpha(node(), 0.0f, hideAnimTime, std::move(onEnd), UIAnimTools::EaseType::Curve);
}

void AlphaShowHideUI::SetAlpha(float alpha) { UIAnimTools::SetImgTxtAlpha(node(), alpha); }
