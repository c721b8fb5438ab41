/*
 * Wraps the three transition phases in busy flags: each Play function raises its flag, then calls
 * the derived class's hook with a completion that lowers it and passes control on.
 */
#include "Common/ViewControllerLoadAnimation.h"

#include "engine/core/ReflectionJson.h"

ENGINE_REGISTER_COMPONENT(ViewControllerLoadAnimation) {}

namespace {

// The phase's flag is cleared before the caller's completion runs, and only while the animation lives.
ViewControllerLoadAnimation::Action EndPhase(ViewControllerLoadAnimation* self, bool ViewControllerLoadAnimation::*flag,
                                             ViewControllerLoadAnimation::Action completion) {
  engine::Ref<ViewControllerLoadAnimation> ref(self);
  return [ref, flag, completion = std::move(completion)] {
    if (ViewControllerLoadAnimation* anim = ref.get()) anim->*flag = false;
    // Runs even if the animation is gone, so whoever waits for the phase is not left hanging.
    if (completion) completion();
  };
}

}  // namespace

void ViewControllerLoadAnimation::PlayShowAnimation(ViewController* controller, Action completion) {
  // Raised before the hook, which may complete at once; raising it afterwards would leave it stuck
  // at true.
  inShowAnim = true;
  m_CurViewController = controller;
  _PlayShowAnim(controller, EndPhase(this, &ViewControllerLoadAnimation::inShowAnim, std::move(completion)));
}

void ViewControllerLoadAnimation::PlayInLoadingAnimation(Action completion) {
  inLoadingAnim = true;
  _PlayInLoadingAnim(EndPhase(this, &ViewControllerLoadAnimation::inLoadingAnim, std::move(completion)));
}

void ViewControllerLoadAnimation::PlayHideAnimation(Action completion) {
  inHideAnim = true;
  _PlayHideAnim(EndPhase(this, &ViewControllerLoadAnimation::inHideAnim, std::move(completion)));
}
