#pragma once
// Fades a set of elements in and out one by one, by index, back to the alphas they were added with.
#include "Common/UIAnimTools.h"

#include <functional>
#include <vector>

struct UIElementsAlpha {
  engine::Ref<engine::RectTransform> ui;
  std::vector<float> imgAlphas;
  std::vector<float> txtAlphas;
  std::vector<float> rawAlphas;
};

class UIElementAlpha : public engine::Component {
  ENGINE_COMPONENT(UIElementAlpha, engine::Component)
 public:
  using IndexAction = std::function<void(int)>;

  std::vector<engine::Ref<UIAnimTools>> uiAnimList;  // one per element
  engine::AnimationCurve m_AnimationCurve = engine::AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
  bool HideOnHideAnimEnd = true;
  float m_ShowAnimTime = 0.2f;
  float m_HideAnimTime = 0.2f;
  std::vector<UIElementsAlpha> m_UIElements;
  IndexAction m_OnShowAnimEnd;
  IndexAction m_OnHideAniEnd;

  void Init(engine::RectTransform* element, float showAnimTime, float hideAnimTime, IndexAction onShowAnimEnd,
            IndexAction onHideAniEnd);
  void Init(const std::vector<engine::RectTransform*>& elements, float showAnimTime, float hideAnimTime,
            IndexAction onShowAnimEnd, IndexAction onHideAniEnd);
  void Add(engine::RectTransform* trans);
  // Indices out of range do nothing.
  void Show(int index);
  void Hide(int index);
};
