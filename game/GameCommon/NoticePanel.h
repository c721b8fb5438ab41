#pragma once
// The notice dialog: a confirmation with one or two buttons, or a plain message. Drawn as an
// overlay above every camera.
#include "Common/PanelCommon.h"
#include "Common/TransformAnim.h"
#include "GameCommon/NoticePanelData.h"

class NoticePanel : public PanelCommon {
  ENGINE_COMPONENT(NoticePanel, PanelCommon)
 public:
  using Action = std::function<void()>;

  engine::Ref<engine::Text> titleText;
  engine::Ref<engine::Text> contentText;
  engine::Ref<engine::Text> btnLeftText;
  engine::Ref<engine::Text> btnRightText;
  engine::Ref<engine::Node> leftBtnGo;
  engine::Ref<engine::Node> rightBtnGo;
  // Both curves run from value 0 at time 0 to value 1 at time 1 unless they are replaced.
  engine::AnimationCurve largenCurve = engine::AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
  engine::AnimationCurve smallenCurve = engine::AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
  engine::Ref<TransformAnim> mTransformAnim;
  engine::Ref<engine::Transform> m_WidgetsParent;

  bool isShowingNotice() const { return m_IsShowingNotice; }
  bool isShowingMsg() const { return m_IsShowingMsg; }

  void Init(const NoticePanelData& data);
  // Further completions, run after those already set.
  void AddOnClickCallBack(Action onConfirm, Action onCancel);
  void OnClickConfirm();
  void OnClickCancel();
  void HideMsg();
  void Close();
  // While a notice shows: the main key confirms, Cancel closes it as cancelling does.
  bool OnMenuKey(engine::MenuKey key) override;
  bool takesKeys() const override { return m_IsShowingNotice; }
  void PlayShowAnim() override;
  void PlayHideAnim() override;
  void GoBackToView() override {}

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 protected:
  void OnHideAnimEnd() override { HideWhenNotShown(); }

 private:
  void StopAll();
  void SetWidgetsShown(bool shown);
  void HideWhenNotShown();

  Action m_OnConfirm;
  Action m_OnCancel;
  // Starts out the same as the default of NoticePanelData::selfClose.
  bool m_SelfClose = true;
  bool m_IsShowingNotice = false;
  bool m_IsShowingMsg = false;
  bool m_StopFadeOut = false;
};
