/*
 * Declares the slide entry and the component that plays a list of them. Entries come in ready-made
 * through Init and Add, or are built from single coordinates by the horizontal and vertical
 * helpers; Show and Hide then read the same list. Positions are stored as absolute anchored
 * positions, not offsets.
 */
#pragma once
// Slides a set of elements in from a start position to their shown position, and out to a hidden one.
#include "Common/UIAnimTools.h"

#include <functional>
#include <vector>

// One element's slide. UIElementPan fills it by position in a braced list, so the order of the
// fields matters.
struct PanAnimParameter {
  // May become null when the element is destroyed; the entry stays and is skipped.
  engine::Ref<engine::RectTransform> trans;
  engine::Vector2 showBeginPos{0.0f};
  engine::Vector2 showPos{0.0f};
  engine::Vector2 hidePos{0.0f};
  float showAnimTime = 0.0f;
  float hideAnimTime = 0.0f;
  std::function<void()> onShowAnimEnd;
  std::function<void()> onHideAnimEnd;
};

class UIElementPan : public engine::Component {
  ENGINE_COMPONENT(UIElementPan, engine::Component)
 public:
  using Action = std::function<void()>;

  // Shared by the whole list, so stopping it stops the slides of all elements.
  engine::Ref<UIAnimTools> _mUiAnimTools;
  engine::AnimationCurve m_FadeInCurve = engine::AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
  engine::AnimationCurve m_FadeOutCurve = engine::AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
  // When set, the end of a hide slide calls HideElements, which also deactivates the nodes; when
  // clear, the elements stay active where the slide ended.
  bool HideOnHideAnimEnd = true;
  // This and the hide default apply to the list overloads; the single-element ones take their
  // times as arguments.
  float defaultShowAnimTime = 0.2f;
  float defaultHideAnimTime = 0.2f;
  std::vector<PanAnimParameter> m_PanAnimParameters;

  void Awake() override;

  // Both Init overloads replace the whole list, while Add and the Add...Anim helpers append to it.
  void Init(PanAnimParameter parameter) { m_PanAnimParameters = {std::move(parameter)}; }
  void Init(std::vector<PanAnimParameter> parameters) { m_PanAnimParameters = std::move(parameters); }
  void Add(PanAnimParameter parameter) { m_PanAnimParameters.push_back(std::move(parameter)); }
  void InitCurve(engine::AnimationCurve fadeInCurve, engine::AnimationCurve fadeIutCurve);

  // The three positions are (x, the element's current anchored y).
  void AddHorizontalAnim(engine::RectTransform* trans, float showBeginPos, float showPos, float hidePos,
                         float showAnimTime, float hideAnimTime, Action onShowAnimEnd = {}, Action onHideAniEnd = {});
  void AddHorizontalAnim(const std::vector<engine::RectTransform*>& trans, const std::vector<float>& showBeginPos,
                         const std::vector<float>& showPos, const std::vector<float>& hidePos);
  // The three positions are (the element's current anchored x, y).
  void AddVerticalAnim(engine::RectTransform* trans, float showBeginPos, float showPos, float hidePos,
                       float showAnimTime, float hideAnimTime, Action onShowAnimEnd = {}, Action onHideAniEnd = {});
  void AddVerticalAnim(const std::vector<engine::RectTransform*>& trans, const std::vector<float>& showBeginPos,
                       const std::vector<float>& showPos, const std::vector<float>& hidePos);
  static engine::Vector2 GetXPos(engine::RectTransform* trans, float x);
  static engine::Vector2 GetYPos(engine::RectTransform* trans, float y);

  void SetInitPos();
  void Show();
  void Hide();
  void HideElements();

 private:
  using Place = engine::Vector2 (*)(engine::RectTransform*, float);
  // Shared body of the single-element helpers; place is GetXPos or GetYPos and must not be null,
  // as it is called unchecked.
  void AddAnim(Place place, engine::RectTransform* trans, float showBeginPos, float showPos, float hidePos,
               float showAnimTime, float hideAnimTime, Action onShowAnimEnd, Action onHideAniEnd);
};
