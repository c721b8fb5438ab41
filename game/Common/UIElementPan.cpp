/*
 * Slides a set of elements in and out together, each between a start, a shown and a hidden
 * position. The add methods turn one coordinate per position into full anchored positions and
 * store them with times and callbacks. Show and Hide then walk that list and start one slide per
 * element on a single shared animation tool. Because the tool and its curve are shared, both first
 * stop what is running and then set their own curve.
 */
#include "Common/UIElementPan.h"

#include "UtilityShared/GameDebug.h"
#include "engine/core/ReflectionJson.h"

#include <fmt/format.h>

ENGINE_REGISTER_COMPONENT(UIElementPan) {
  ENGINE_FIELD(_mUiAnimTools);
  ENGINE_FIELD(m_FadeInCurve);
  ENGINE_FIELD(m_FadeOutCurve);
  ENGINE_FIELD(HideOnHideAnimEnd);
  ENGINE_FIELD(defaultShowAnimTime);
  ENGINE_FIELD(defaultHideAnimTime);
}

namespace {

void ReportMissing(std::size_t i) { GameDebug::LogError(fmt::format("pan.trans == null i:{0}", i)); }

}  // namespace

void UIElementPan::Awake() {
  engine::Component::Awake();
  // A tool already assigned through the registered field is kept. Until one exists, Show and Hide
  // return without doing anything.
  if (!_mUiAnimTools) _mUiAnimTools = node()->AddComponent<UIAnimTools>();
}

void UIElementPan::InitCurve(engine::AnimationCurve fadeInCurve, engine::AnimationCurve fadeIutCurve) {
  m_FadeInCurve = std::move(fadeInCurve);
  m_FadeOutCurve = std::move(fadeIutCurve);
}

// The other axis is read when the animation is added, not when it plays. With the element at (10,
// -40), x = 300 gives (300, -40), so a later vertical move of the element is undone by the next
// slide. A null element gives 0 for that axis.
engine::Vector2 UIElementPan::GetXPos(engine::RectTransform* trans, float x) {
  return {x, trans ? trans->anchoredPosition().y : 0.0f};
}

engine::Vector2 UIElementPan::GetYPos(engine::RectTransform* trans, float y) {
  return {trans ? trans->anchoredPosition().x : 0.0f, y};
}

void UIElementPan::AddAnim(Place place, engine::RectTransform* trans, float showBeginPos, float showPos, float hidePos,
                           float showAnimTime, float hideAnimTime, Action onShowAnimEnd, Action onHideAniEnd) {
  Add({trans, place(trans, showBeginPos), place(trans, showPos), place(trans, hidePos), showAnimTime, hideAnimTime,
       std::move(onShowAnimEnd), std::move(onHideAniEnd)});
}

void UIElementPan::AddHorizontalAnim(engine::RectTransform* trans, float showBeginPos, float showPos, float hidePos,
                                     float showAnimTime, float hideAnimTime, Action onShowAnimEnd,
                                     Action onHideAniEnd) {
  AddAnim(&GetXPos, trans, showBeginPos, showPos, hidePos, showAnimTime, hideAnimTime, std::move(onShowAnimEnd),
          std::move(onHideAniEnd));
}

void UIElementPan::AddHorizontalAnim(const std::vector<engine::RectTransform*>& trans,
                                     const std::vector<float>& showBeginPos, const std::vector<float>& showPos,
                                     const std::vector<float>& hidePos) {
  // Stops at the shortest list: three elements with only two showPos values add two animations,
  // and the third element is left out.
  for (std::size_t i = 0; i < trans.size() && i < showBeginPos.size() && i < showPos.size() && i < hidePos.size(); ++i)
    AddHorizontalAnim(trans[i], showBeginPos[i], showPos[i], hidePos[i], defaultShowAnimTime, defaultHideAnimTime);
}

void UIElementPan::AddVerticalAnim(engine::RectTransform* trans, float showBeginPos, float showPos, float hidePos,
                                   float showAnimTime, float hideAnimTime, Action onShowAnimEnd, Action onHideAniEnd) {
  AddAnim(&GetYPos, trans, showBeginPos, showPos, hidePos, showAnimTime, hideAnimTime, std::move(onShowAnimEnd),
          std::move(onHideAniEnd));
}

void UIElementPan::AddVerticalAnim(const std::vector<engine::RectTransform*>& trans,
                                   const std::vector<float>& showBeginPos, const std::vector<float>& showPos,
                                   const std::vector<float>& hidePos) {
  for (std::size_t i = 0; i < trans.size() && i < showBeginPos.size() && i < showPos.size() && i < hidePos.size(); ++i)
    AddVerticalAnim(trans[i], showBeginPos[i], showPos[i], hidePos[i], defaultShowAnimTime, defaultHideAnimTime);
}

void UIElementPan::SetInitPos() {
  for (std::size_t i = 0; i < m_PanAnimParameters.size(); ++i) {
    const PanAnimParameter& pan = m_PanAnimParameters[i];
    // The element may have been destroyed since it was added; its entry stays in the list, so the
    // reported index is its place in the order of adding.
    if (!pan.trans) {
      ReportMissing(i);
      continue;
    }
    pan.trans->SetAnchoredPosition(pan.showBeginPos);
  }
}

void UIElementPan::Show() {
  if (!_mUiAnimTools) return;
  _mUiAnimTools->StopAllAnim();
  // Must come before the RectMove calls, which ease with the tool's curve; Hide puts the fade-out
  // curve in the same place.
  _mUiAnimTools->InitCurve(m_FadeInCurve);
  for (std::size_t i = 0; i < m_PanAnimParameters.size(); ++i) {
    const PanAnimParameter& pan = m_PanAnimParameters[i];
    if (!pan.trans) {
      ReportMissing(i);
      continue;
    }
    pan.trans->node()->SetActive(true);
    // Each slide in begins at showBeginPos, wherever an earlier slide was stopped.
    pan.trans->SetAnchoredPosition(pan.showBeginPos);
    _mUiAnimTools->RectMove(pan.trans.get(), pan.showPos, pan.showAnimTime, pan.onShowAnimEnd,
                            UIAnimTools::EaseType::Curve);
  }
}

void UIElementPan::Hide() {
  if (!_mUiAnimTools) return;
  _mUiAnimTools->StopAllAnim();
  _mUiAnimTools->InitCurve(m_FadeOutCurve);
  engine::Ref<UIElementPan> self(this);
  for (const PanAnimParameter& pan : m_PanAnimParameters) {
    if (!pan.trans) continue;
    _mUiAnimTools->RectMove(
        pan.trans.get(), pan.hidePos, pan.hideAnimTime,
        [self, onEnd = pan.onHideAnimEnd] {
          if (self && self->HideOnHideAnimEnd) self->HideElements();
          if (onEnd) onEnd();
        },
        UIAnimTools::EaseType::Curve);
  }
}

// Puts every living element at its hidePos without a slide. The position is set in any case, but
// the node is switched off only when HideOnHideAnimEnd is set.
void UIElementPan::HideElements() {
  for (const PanAnimParameter& pan : m_PanAnimParameters) {
    if (!pan.trans) continue;
    pan.trans->SetAnchoredPosition(pan.hidePos);
    if (HideOnHideAnimEnd) pan.trans->node()->SetActive(false);
  }
}
