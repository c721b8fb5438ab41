#pragma once
// A text tip that stays until it is hidden, with a priority for the controller that queues them.
#include "Common/TransformAnim.h"
#include "GameCommon/TipsBase.h"

#include <string>

class ToastTips : public TipsBase {
  ENGINE_COMPONENT(ToastTips, TipsBase)
 public:
  engine::AnimationCurve alphaFadeInCurve = engine::AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
  engine::AnimationCurve alphaFadeOutCurve = engine::AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
  engine::AnimationCurve scaleFadeInCurve = engine::AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
  engine::AnimationCurve scaleFadeOutCurve = engine::AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
  engine::Ref<engine::Node> fxPref;  // hidden; each show makes a copy that lasts 5 s

  int Priority() const { return m_Priority; }
  void set_Priority(int value) { m_Priority = value; }
  bool isShowing() const { return m_IsShowing; }
  void set_isShowing(bool value) { m_IsShowing = value; }

  void Awake() override;
  void SetContent(const std::string& content);
  void Show();
  // Fades out and destroys the tip.
  void Hide();

 private:
  TransformAnim* Tween();
  void SetTextEffects(bool on);

  int m_Priority = 0;
  bool m_IsShowing = false;
  engine::Ref<TransformAnim> _mTransformAnim;
};
