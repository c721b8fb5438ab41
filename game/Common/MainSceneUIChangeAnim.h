#pragma once
// The battle screen navigator's transition: touches are blocked while a screen changes, and the
// overlay fades out when the new screen is ready.
#include "Common/TransitionCover.h"
#include "Common/ViewControllerLoadAnimation.h"

class MainSceneUIChangeAnim : public ViewControllerLoadAnimation {
  ENGINE_COMPONENT(MainSceneUIChangeAnim, ViewControllerLoadAnimation)
 public:
  int sortingOrder = 100;
  float fadeInTime = 0.4f;  // not read: the cover ends at once
  float fadeOutTime = 0.4f;

  void Awake() override;

 protected:
  void _PlayShowAnim(ViewController* controller, Action completion) override;
  void _PlayInLoadingAnim(Action completion) override;
  void _PlayHideAnim(Action completion) override;

 private:
  TransitionCover m_Cover;
};
