#pragma once
// The root navigator's cover: fades a full-screen picture in, fills a loading bar (or waits
// for progress reports), and fades it out again. The cover swallows touches while it is up.
#include "Common/SliderAnim.h"
#include "Common/TransitionCover.h"
#include "Common/ViewControllerLoadAnimation.h"
#include "engine/ui/Text.h"

#include <array>
#include <string>

class NormalSceneLoadingAnim : public ViewControllerLoadAnimation {
  ENGINE_COMPONENT(NormalSceneLoadingAnim, ViewControllerLoadAnimation)
 public:
  int canvasSortingOrder = 100;
  engine::Ref<engine::Node> trans;  // shown only while the screen is covered
  float showAnimTime = 0.2f;
  float loadingAnimTime = 0.2f;
  float hideAnimTime = 0.4f;
  engine::AnimationCurve showAnimCurve = engine::AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
  engine::AnimationCurve hideAnimCurve = engine::AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
  bool playSound = false;
  bool showText = false;
  engine::Ref<SliderAnim> sliderAnim;
  engine::Ref<engine::Text> inloadingText;
  bool SelfPlaySliderAnim = true;
  int LoadingTextAnimFPS = 6;

  void Awake() override;
  void Update() override;
  // Progress of the data behind the loading phase, 0 to 1, when the bar does not fill itself.
  void OnDataProgress(float p);

 protected:
  void _PlayShowAnim(ViewController* controller, Action completion) override;
  void _PlayInLoadingAnim(Action completion) override;
  void _PlayHideAnim(Action completion) override;

 private:
  TransitionCover m_Cover;
  Action m_LoadingEnd;
  float dataInitPercent = 0.4f;
  float timer = 0.0f;
  static inline const std::array<std::string, 4> m_PointStrs{"", ".", "..", "..."};
  int m_PointIndex = 0;
};
