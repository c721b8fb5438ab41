/*
 * The show and loading phases complete at once, so the only animation is the fade out, and touches
 * stay blocked until it ends.
 */
#include "Common/MainSceneUIChangeAnim.h"

#include "engine/core/ReflectionJson.h"

ENGINE_REGISTER_COMPONENT(MainSceneUIChangeAnim) {
  ENGINE_FIELD(sortingOrder);
  ENGINE_FIELD(fadeInTime);
  ENGINE_FIELD(fadeOutTime);
}

void MainSceneUIChangeAnim::Awake() {
  ViewControllerLoadAnimation::Awake();
  m_Cover.FindParts(node());
}

void MainSceneUIChangeAnim::_PlayShowAnim(ViewController* /*controller*/, Action completion) {
  m_Cover.SetRaycasterEnabled(true);
  if (completion) completion();
}

void MainSceneUIChangeAnim::_PlayInLoadingAnim(Action completion) {
  if (completion) completion();
}

void MainSceneUIChangeAnim::_PlayHideAnim(Action completion) {
  m_Cover.SetSortingOrder(sortingOrder);
  engine::Ref<MainSceneUIChangeAnim> self(this);
  m_Cover.tools->UIAlpha(
      node(), 0.0f, fadeOutTime,
      [self, completion = std::move(completion)] {
        // Called before the self test, so the caller hears of the end even if the overlay is
        // already destroyed, and may destroy it itself.
        if (completion) completion();
        if (!self) return;
        self->m_Cover.SetRaycasterEnabled(false);
        TransitionCover::SetRaycastTargets(self->node(), false);
      },
      UIAnimTools::EaseType::Curve);
}
