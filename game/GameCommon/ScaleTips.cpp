#include "GameCommon/ScaleTips.h"

#include "EngineUtilities/ComponentExt.h"

#include "Common/AudioController.h"
#include "engine/core/ReflectionJson.h"
#include "engine/core/World.h"

ENGINE_REGISTER_COMPONENT(ScaleTips) {
  ENGINE_FIELD(mTransformAnim);
  ENGINE_FIELD(hideScale);
}

namespace {

constexpr float kScaleTime = 0.2f;

}  // namespace

void ScaleTips::Awake() {
  TipsBase::Awake();
  if (!mTransformAnim) mTransformAnim = GetOrAddComponent<TransformAnim>(node());
  mTransformAnim->SetCurve(animCurve);
  transform()->SetLocalScale(hideScale);
}

void ScaleTips::SetContent(const std::string& content, Action onShowEnd) {
  if (contentText) contentText->SetText(content);
  m_OnShowEnd = std::move(onShowEnd);
  StartSequence(ShowSequence());
}

engine::Sequence ScaleTips::ShowSequence() {
  AudioController::instance()->PlayUISound("sfx_button_030", 1.0f);
  mTransformAnim->ScaleTo(transform(), {1.0f, 1.0f, 1.0f}, kScaleTime, {});
  // The wait includes the time of scaling up. With showTime at 2.0 it lasts 1.8 s, and the 0.2 s
  // collapse then ends at 2.0 s.
  co_await engine::WaitSeconds{showTime - kScaleTime};
  mTransformAnim->ScaleTo(transform(), hideScale, kScaleTime, {});
  co_await engine::WaitSeconds{kScaleTime};
  // When a completion is given, the node stays alive and its removal is left to the caller.
  if (Action done = std::move(m_OnShowEnd))
    done();
  else
    world().Destroy(node());
}
