/*
 * Offers public Play functions around protected hooks, so a derived transition supplies only the
 * visuals and the busy flags are handled for it.
 */
#pragma once
// A navigator's three-phase transition: cover the screen, wait while the new screen loads, uncover.
#include "Common/ViewController.h"

class ViewControllerLoadAnimation : public engine::Component {
  ENGINE_COMPONENT(ViewControllerLoadAnimation, engine::Component)
 public:
  using Action = std::function<void()>;

  bool inShowAnim = false;
  bool inHideAnim = false;
  bool inLoadingAnim = false;

  // The screen last passed to PlayShowAnimation; it is not reset when the transition ends.
  ViewController* CurViewController() const { return m_CurViewController.get(); }

  void OnDestroy() override {}
  void PlayShowAnimation(ViewController* controller, Action completion);
  void PlayInLoadingAnimation(Action completion);
  void PlayHideAnimation(Action completion);

 protected:
  // The hooks must call completion when their phase is over; until then the flag stays up and the
  // navigator's next step waits.
  virtual void _PlayShowAnim(ViewController* controller, Action completion) = 0;
  virtual void _PlayInLoadingAnim(Action completion) = 0;
  virtual void _PlayHideAnim(Action completion) = 0;

 private:
  engine::Ref<ViewController> m_CurViewController;
};
