#include "Common/MainSceneUIChangeAnim.h"

#include "Common/TransitionCover.h"
#include "engine/core/ReflectionJson.h"

ENGINE_REGISTER_COMPONENT(MainSceneUIChangeAnim) {
  f("sortingOrder", &MainSceneUIChangeAnim::sortingOrder);
  f("fadeInTime", &MainSceneUIChangeAnim::fadeInTime);
  f("fadeOutTime", &MainSceneUIChangeAnim::fadeOutTime);
}

void MainSceneUIChangeAnim::Awake() {
  ViewControllerLoadAnimation::Awake();
  TransitionCover::FindParts(node(), m_Canvas, m_Raycaster, m_AnimTools);
}

void MainSceneUIChangeAnim::_PlayShowAnim(ViewController* /*controller*/, Action completion) {
  if (m_Raycaster) m_Raycaster->SetEnabled(true);
  if (completion) completion();
}

void MainSceneUIChangeAnim::_PlayInLoadingAnim(Action completion) {
  if (completion) completion();
}

void MainSceneUIChangeAnim::_PlayHideAnim(Action completion) {
  if (m_Canvas) m_Canvas->sortingOrder = sortingOrder;
  engine::Ref<MainSceneUIChangeAnim> self(this);
  m_AnimTools->UIAlpha(
      node(), 0.0f, fadeOutTime,
      [self, completion = std::move(completion)] {
        if (completion) completion();
        if (!self) return;
        if (self->m_Raycaster) self->m_Raycaster->SetEnabled(false);
        TransitionCover::SetRaycastTargets(self->node(), false);
      },
      UIAnimTools::EaseType::Curve);
}
