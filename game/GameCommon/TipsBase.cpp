/*
 * Fills in the text and fade tool that the template leaves unset, so derived tips can use them
 * once this Awake has run.
 */
#include "GameCommon/TipsBase.h"

#include "EngineUtilities/ComponentExt.h"

#include "engine/core/ReflectionJson.h"

ENGINE_REGISTER_COMPONENT(TipsBase) {
  f("contentText", &TipsBase::contentText);
  f("MUiAnimTools", &TipsBase::MUiAnimTools);
  f("animCurve", &TipsBase::animCurve);
  f("showTime", &TipsBase::showTime);
}

void TipsBase::Awake() {
  engine::Component::Awake();
  if (!contentText) contentText = node()->GetComponentInChildren<engine::Text>(true);
  if (!MUiAnimTools) MUiAnimTools = GetOrAddComponent<UIAnimTools>(node());
  // Derived tips may load another curve later.
  MUiAnimTools->InitCurve(animCurve);
}
