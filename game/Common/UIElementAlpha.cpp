/*
 * Records each element's alphas when it is added, then fades it between those values and zero on
 * request. Add builds two parallel lists, one of elements and one of animation tools, and Show and
 * Hide use a single index into both. The fades run over several frames, so their completions hold
 * a reference to this component and check it before they report the index.
 */
#include "Common/UIElementAlpha.h"

#include "engine/core/ReflectionJson.h"

ENGINE_REGISTER_COMPONENT(UIElementAlpha) {
  ENGINE_FIELD(m_AnimationCurve);
  ENGINE_FIELD(HideOnHideAnimEnd);
  ENGINE_FIELD(m_ShowAnimTime);
  ENGINE_FIELD(m_HideAnimTime);
}

void UIElementAlpha::Init(engine::RectTransform* element, float showAnimTime, float hideAnimTime,
                          IndexAction onShowAnimEnd, IndexAction onHideAniEnd) {
  Init(std::vector<engine::RectTransform*>{element}, showAnimTime, hideAnimTime, std::move(onShowAnimEnd),
       std::move(onHideAniEnd));
}

void UIElementAlpha::Init(const std::vector<engine::RectTransform*>& elements, float showAnimTime, float hideAnimTime,
                          IndexAction onShowAnimEnd, IndexAction onHideAniEnd) {
  m_ShowAnimTime = showAnimTime;
  m_HideAnimTime = hideAnimTime;
  m_OnShowAnimEnd = std::move(onShowAnimEnd);
  m_OnHideAniEnd = std::move(onHideAniEnd);
  for (engine::RectTransform* element : elements) Add(element);
}

void UIElementAlpha::Add(engine::RectTransform* trans) {
  UIElementsAlpha entry;
  entry.ui = trans;
  if (trans) UIAnimTools::GetImgTxtAlpha(trans->node(), entry.imgAlphas, entry.txtAlphas, entry.rawAlphas);
  // Pushed for a null element too, with empty alpha lists, so indexes keep matching the caller's
  // list; Show and Hide then skip that entry.
  m_UIElements.push_back(std::move(entry));
  auto* tools = node()->AddComponent<UIAnimTools>();
  // The tool takes its own copy of the curve, so a later change to m_AnimationCurve reaches only
  // elements added afterwards.
  tools->InitCurve(m_AnimationCurve);
  uiAnimList.emplace_back(tools);
}

void UIElementAlpha::Show(int index) {
  if (index < 0 || index >= static_cast<int>(m_UIElements.size())) return;
  const UIElementsAlpha& e = m_UIElements[index];
  UIAnimTools* tools = uiAnimList[index].get();
  if (!e.ui || !tools) return;
  e.ui->node()->SetActive(true);
  // The fade in starts from zero and ends at the recorded value: an image added at 0.6 goes from 0
  // to 0.6, not to 1.
  UIAnimTools::SetImgTxtAlpha(e.ui->node(), 0.0f);
  engine::Ref<UIElementAlpha> self(this);
  tools->UIAlpha(
      e.ui->node(), e.imgAlphas, e.txtAlphas, e.rawAlphas, m_ShowAnimTime,
      [self, index] {
        if (self && self->m_OnShowAnimEnd) self->m_OnShowAnimEnd(index);
      },
      UIAnimTools::EaseType::Curve);
}

void UIElementAlpha::Hide(int index) {
  if (index < 0 || index >= static_cast<int>(m_UIElements.size())) return;
  const UIElementsAlpha& e = m_UIElements[index];
  UIAnimTools* tools = uiAnimList[index].get();
  if (!e.ui || !tools) return;
  engine::Ref<UIElementAlpha> self(this);
  tools->UIAlpha(
      e.ui->node(), 0.0f, m_HideAnimTime,
      [self, index] {
        if (!self) return;
        const UIElementsAlpha& hidden = self->m_UIElements[index];
        if (self->HideOnHideAnimEnd && hidden.ui) hidden.ui->node()->SetActive(false);
        if (self->m_OnHideAniEnd) self->m_OnHideAniEnd(index);
      },
      UIAnimTools::EaseType::Curve);
}
