/*
 * Drives the cover through a fade to alpha 1, a loading phase and a fade to 0, each reporting its
 * end through a completion. The loading phase can end by a plain delay, by the bar playing itself
 * or by OnDataProgress, so its completion is kept in m_LoadingEnd. Meanwhile Update animates the
 * dots of the loading text.
 */
#include "Common/NormalSceneLoadingAnim.h"

#include "Common/AudioController.h"
#include "EngineUtilities/DoActionDelay.h"
#include "engine/core/ReflectionJson.h"
#include "engine/core/World.h"

ENGINE_REGISTER_COMPONENT(NormalSceneLoadingAnim) {
  ENGINE_FIELD(canvasSortingOrder);
  ENGINE_FIELD(trans);
  ENGINE_FIELD(showAnimTime);
  ENGINE_FIELD(loadingAnimTime);
  ENGINE_FIELD(hideAnimTime);
  ENGINE_FIELD(showAnimCurve);
  ENGINE_FIELD(hideAnimCurve);
  ENGINE_FIELD(playSound);
  ENGINE_FIELD(showText);
  ENGINE_FIELD(sliderAnim);
  ENGINE_FIELD(inloadingText);
  ENGINE_FIELD(SelfPlaySliderAnim);
  ENGINE_FIELD(LoadingTextAnimFPS);
}

void NormalSceneLoadingAnim::Awake() {
  ViewControllerLoadAnimation::Awake();
  m_Cover.FindParts(node());
}

void NormalSceneLoadingAnim::_PlayShowAnim(ViewController* /*controller*/, Action completion) {
  if (trans) trans->SetActive(true);
  m_Cover.SetSortingOrder(canvasSortingOrder);
  m_Cover.SetRaycasterEnabled(true);
  // Both fades run on the same tools with EaseType::Curve, so each sets its own curve first.
  m_Cover.tools->InitCurve(showAnimCurve);
  UIAnimTools::SetImgTxtAlpha(node(), 0.0f);
  m_Cover.tools->UIAlpha(node(), 1.0f, showAnimTime, std::move(completion), UIAnimTools::EaseType::Curve);
  TransitionCover::SetRaycastTargets(node(), true);
  if (playSound) AudioController::instance()->PlayUISound("sound_scene_load", 1.0f);
}

void NormalSceneLoadingAnim::_PlayInLoadingAnim(Action completion) {
  m_LoadingEnd = std::move(completion);
  if (!sliderAnim) {
    m_Cover.tools->DoActionDelay()->DelayDoAction(loadingAnimTime, m_LoadingEnd);
    return;
  }
  sliderAnim->node()->SetActive(true);
  // Without SelfPlaySliderAnim nothing ends the phase here; it lasts until OnDataProgress receives
  // 1.
  if (SelfPlaySliderAnim) sliderAnim->PlaySlider(loadingAnimTime, m_LoadingEnd);
}

void NormalSceneLoadingAnim::OnDataProgress(float p) {
  if (!sliderAnim) return;
  // Reports fill only the first 40 percent: p = 0.5 sets 0.2, and at p = 1 PlaySlider takes over.
  sliderAnim->SetSliderValue(dataInitPercent * p);
  if (p >= 1.0f) sliderAnim->PlaySlider(loadingAnimTime, m_LoadingEnd);
}

void NormalSceneLoadingAnim::_PlayHideAnim(Action completion) {
  m_Cover.SetSortingOrder(canvasSortingOrder);
  m_Cover.SetRaycasterEnabled(false);
  m_Cover.tools->InitCurve(hideAnimCurve);
  engine::Ref<NormalSceneLoadingAnim> self(this);
  m_Cover.tools->UIAlpha(
      node(), 0.0f, hideAnimTime,
      [self, completion = std::move(completion)] {
        // The cover may be gone when the fade ends; its clean-up is then skipped, but completion
        // is still called.
        if (self) {
          if (self->trans) self->trans->SetActive(false);
          if (self->sliderAnim) self->sliderAnim->ResetAnim();
        }
        if (completion) completion();
      },
      UIAnimTools::EaseType::Curve);
  TransitionCover::SetRaycastTargets(node(), false);
}

void NormalSceneLoadingAnim::Update() {
  ViewControllerLoadAnimation::Update();
  if (!inLoadingAnim || !inloadingText) return;
  timer += engine::Time::deltaTime();
  // At 6 steps a second the dots change after about 0.167 s; 0 gives 10000 s, which avoids
  // dividing by zero and all but stops them.
  const float step = LoadingTextAnimFPS == 0 ? 10000.0f : 1.0f / static_cast<float>(LoadingTextAnimFPS);
  if (timer <= step) return;
  timer = 0.0f;
  m_PointIndex = (m_PointIndex + 1) % 4;
  inloadingText->SetText("Loading" + m_PointStrs[m_PointIndex]);
}
