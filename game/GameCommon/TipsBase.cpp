#include "GameCommon/TipsBase.h"

#include "EngineUtilities/ComponentExt.h"

#include "engine/core/ReflectionJson.h"

ENGINE_REGISTER_COMPONENT(TipsBase) {
  ENGINE_FIELD(contentText);
  ENGINE_FIELD(MUiAnimTools);
  ENGINE_FIELD(animCurve);
  ENGINE_FIELD(showTime);
}

void TipsBase::Awake() {
  engine::Component::Awake();
  if (!contentText) contentText = node()->GetComponentInChildren<engine::Text>(true);
  if (!MUiAnimTools) MUiAnimTools = GetOrAddComponent<UIAnimTools>(node());
  // Derived tips may load another curve later.
  MUiAnimTools->InitCurve(animCurve);
}
