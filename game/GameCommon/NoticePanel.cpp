/*
 * Shows either a notice with buttons or a bare message on the same widgets. Init fills the texts
 * and picks the mode: a notice scales and fades in, while a message appears at full size with a
 * very short fade. Both leave through PlayHideAnim, and when its shrinking ends HideWhenNotShown
 * switches the widgets off unless the flags say a new show has begun. Init replaces the button
 * actions, so AddOnClickCallBack has to come after it.
 */
#include "GameCommon/NoticePanel.h"

#include "EngineUtilities/ComponentExt.h"

#include "Common/AudioController.h"
#include "EngineUtilities/DoActionDelay.h"
#include "UtilityShared/GameDebug.h"
#include "engine/core/ReflectionJson.h"
#include "engine/ui/Button.h"

ENGINE_REGISTER_COMPONENT(NoticePanel) {
  f("titleText", &NoticePanel::titleText);
  f("contentText", &NoticePanel::contentText);
  f("btnLeftText", &NoticePanel::btnLeftText);
  f("btnRightText", &NoticePanel::btnRightText);
  f("leftBtnGo", &NoticePanel::leftBtnGo);
  f("rightBtnGo", &NoticePanel::rightBtnGo);
  f("largenCurve", &NoticePanel::largenCurve);
  f("smallenCurve", &NoticePanel::smallenCurve);
  f("mTransformAnim", &NoticePanel::mTransformAnim);
  f("m_WidgetsParent", &NoticePanel::m_WidgetsParent);
}

namespace {

// Calling an empty std::function throws, so an empty side is dropped instead of wrapped. Two empty
// sides give an empty action, which callers can still test for.
NoticePanel::Action Chain(NoticePanel::Action first, NoticePanel::Action then) {
  if (!first) return then;
  if (!then) return first;
  return [first = std::move(first), then = std::move(then)] {
    first();
    then();
  };
}

void SetActive(engine::Node* node, bool active) {
  if (node) node->SetActive(active);
}

}  // namespace

void NoticePanel::Awake() {
  PanelCommon::Awake();
  if (!mTransformAnim) mTransformAnim = GetOrAddComponent<TransformAnim>(node());
  // Zero scale lets the first notice grow from nothing.
  if (m_WidgetsParent) m_WidgetsParent->SetLocalScale({0.0f, 0.0f, 0.0f});
  SetWidgetsShown(false);
  SetActive(m_BlackBG.get(), false);
  if (m_UICanvas) m_UICanvas->renderMode = engine::RenderMode::ScreenSpaceOverlay;
  // The listeners check this reference first, so a click that arrives after the panel is destroyed
  // does nothing.
  engine::Ref<NoticePanel> self(this);
  if (rightBtnGo)
    if (auto* button = rightBtnGo->GetComponent<engine::Button>())
      button->onClick.AddListener([self] {
        if (self) self->OnClickConfirm();
      });
  if (leftBtnGo)
    if (auto* button = leftBtnGo->GetComponent<engine::Button>())
      button->onClick.AddListener([self] {
        if (self) self->OnClickCancel();
      });
}

void NoticePanel::Start() {
  PanelCommon::Start();
  CaptureAlphas();
}

void NoticePanel::OnDestroy() {
  // Releases whatever the callbacks captured before the base is torn down.
  m_OnConfirm = nullptr;
  m_OnCancel = nullptr;
  PanelCommon::OnDestroy();
}

void NoticePanel::SetWidgetsShown(bool shown) {
  if (m_WidgetsParent) SetActive(m_WidgetsParent->node(), shown);
}

void NoticePanel::StopAll() {
  if (MUiAnimTools) MUiAnimTools->StopAllAnim();
  if (mTransformAnim) mTransformAnim->StopAllAnim();
}

void NoticePanel::Init(const NoticePanelData& data) {
  m_SelfClose = data.selfClose;
  m_OnConfirm = data.onConfirm;
  m_OnCancel = data.onCancel;
  if (titleText) titleText->SetText(data.title);
  if (contentText) contentText->SetText(data.content);
  if (btnRightText) btnRightText->SetText(data.btnRightTxt);
  if (btnLeftText) btnLeftText->SetText(data.btnLeftTxt);
  // An empty left text leaves a notice with one button; a message hides both buttons further down,
  // whatever the texts.
  SetActive(leftBtnGo.get(), !data.btnLeftTxt.empty());
  engine::Node* titleParent = titleText ? titleText->node()->parent() : nullptr;
  if (!data.onlyMsg) {
    SetActive(rightBtnGo.get(), true);
    SetActive(titleParent, true);
    m_IsShowingNotice = true;
    PlayShowAnim();
    return;
  }
  SetActive(leftBtnGo.get(), false);
  SetActive(rightBtnGo.get(), false);
  SetActive(titleParent, false);
  // A message that replaces a visible one only changes the text, without restarting the fade.
  if (m_IsShowingMsg) return;
  // A hide may still be shrinking the widgets; it is stopped before the scale is set straight to
  // 1.
  StopAll();
  SetWidgetsShown(true);
  SetActive(m_BlackBG.get(), false);
  if (MUiAnimTools) MUiAnimTools->UIAlpha(node(), m_ImgAlphas, m_TextAlphas, m_RawImgAlphas, 0.02f);
  if (m_WidgetsParent) m_WidgetsParent->SetLocalScale({1.0f, 1.0f, 1.0f});
  m_IsShowingMsg = true;
}

void NoticePanel::AddOnClickCallBack(Action onConfirm, Action onCancel) {
  m_OnConfirm = Chain(std::move(m_OnConfirm), std::move(onConfirm));
  m_OnCancel = Chain(std::move(m_OnCancel), std::move(onCancel));
}

void NoticePanel::PlayShowAnim() {
  StopAll();
  SetWidgetsShown(true);
  SetActive(m_BlackBG.get(), true);
  if (MUiAnimTools) {
    MUiAnimTools->InitCurve(showAnimCurve);
    MUiAnimTools->UIAlpha(node(), m_ImgAlphas, m_TextAlphas, m_RawImgAlphas, showAnimTime, {},
                          UIAnimTools::EaseType::Curve);
  }
  if (mTransformAnim && m_WidgetsParent) {
    mTransformAnim->SetCurve(largenCurve);
    mTransformAnim->ScaleTo(m_WidgetsParent.get(), {1.0f, 1.0f, 1.0f}, showAnimTime, {});
  }
  // Tells a hide that finishes late to leave the widgets on.
  m_StopFadeOut = true;
  AudioController::instance()->PlayUISound("ui_scale", 1.0f);
}

void NoticePanel::PlayHideAnim() {
  PanelCommon::PlayHideAnim();
  GameDebug::LogShowy("notice hide");
  m_StopFadeOut = false;
  // Cleared before the animation runs, so takesKeys turns false at once and not only when the
  // panel has shrunk.
  m_IsShowingNotice = false;
  m_IsShowingMsg = false;
  if (mTransformAnim && m_WidgetsParent) {
    mTransformAnim->SetCurve(smallenCurve);
    engine::Ref<NoticePanel> self(this);
    // OnHideAnimEnd leads to the same method, so it has to bear a second call, which merely hides
    // what is already hidden.
    mTransformAnim->ScaleTo(m_WidgetsParent.get(), {0.0f, 0.0f, 0.0f}, hideAnimTime, [self] {
      if (self) self->HideWhenNotShown();
    });
  }
  // The delayed sound captures nothing of the panel, so it can still play after the panel is gone.
  DoActionDelay::DelayAction(0.18f, [] { AudioController::instance()->PlayUISound("ui_scale_disappear", 1.0f); });
}

void NoticePanel::HideWhenNotShown() {
  // A show that started since the hide keeps the widgets.
  if (m_StopFadeOut || m_IsShowingMsg) return;
  SetWidgetsShown(false);
  SetActive(m_BlackBG.get(), false);
}

void NoticePanel::OnClickConfirm() {
  if (m_SelfClose) PlayHideAnim();
  // Runs a copy, because the callback may call Init and replace m_OnConfirm while it is executing.
  // Hiding comes first, so a notice opened by the callback is not closed by the click that opened
  // it.
  if (Action run = m_OnConfirm) run();
}

void NoticePanel::OnClickCancel() {
  if (m_SelfClose) PlayHideAnim();
  if (Action run = m_OnCancel) run();
}

void NoticePanel::HideMsg() {
  // Tested before PlayHideAnim, which clears the flag. Taking down a message counts as cancelling
  // and runs the cancel action.
  if (!m_IsShowingMsg) return;
  PlayHideAnim();
  if (Action run = m_OnCancel) run();
}

bool NoticePanel::OnMenuKey(engine::MenuKey key) {
  if (key == engine::MenuKey::Submit)
    OnClickConfirm();
  else if (key == engine::MenuKey::Cancel)
    Close();
  else
    return false;
  return true;
}

// Hides even when m_SelfClose is false, unlike OnClickCancel, and then runs the same cancel
// action.
void NoticePanel::Close() {
  PlayHideAnim();
  if (Action run = m_OnCancel) run();
}
