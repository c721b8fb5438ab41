#pragma once
// The result panel: won or lost, the level, the coins earned and the row of stars.
#include "Common/PanelCommon.h"
#include "EngineUtilities/WeakListener.h"
#include "SingleGame/IResultSceneUI.h"
#include "SingleGame/PersonalResultPanelData.h"
#include "SingleGame/Star.h"
#include "engine/anim/Animator.h"
#include "engine/core/Sequence.h"

class ResultSceneUI : public PanelCommon {
  ENGINE_COMPONENT(ResultSceneUI, PanelCommon)
 public:
  // Seconds between stars. A pause also follows the last one, so the whole sequence lasts about
  // 0.9 s.
  static constexpr float starInterval = 0.3f;

  engine::Ref<engine::Text> addScoreText;
  engine::Ref<engine::Text> levelText;
  engine::Ref<engine::Node> winGo;
  engine::Ref<engine::Node> loseGo;
  engine::Ref<engine::Node> againBtn;
  engine::Ref<engine::Node> adMultiBtn;
  engine::Ref<engine::Node> nextBtn;
  engine::Ref<engine::Transform> starParent;
  engine::Ref<engine::Animator> loseAnimCtrl;
  engine::Ref<Star> starPref;
  engine::Ref<engine::Node> backBtn;  // reports OnClickGoBack

  // The screen's controller.
  IResultSceneUI* uiListener() const { return m_UiListener.get(); }
  void set_uiListener(IResultSceneUI* value) { m_UiListener.set(value, "ResultSceneUI"); }

  void Awake() override;
  // The main key presses the next-level button (or, without one on show, play again).
  bool OnMenuKey(engine::MenuKey key) override;

  void Init(const PersonalResultPanelData& data);
  void ShowStar(int star);
  void SetAddScore(float coin);
  void HideAdMultiBtn();
  void Release() {}

  void OnClickAnotherGame();
  void OnClickSkip();
  void OnClickAdMulti();
  void OnClicNext();
  void OnClickGoBack();

 private:
  // Dereferences starPref and starParent, so both must be set before it starts; Init checks them.
  engine::Sequence StarSequence(int star);
  // Defined in the .cpp file, so only code there can use it.
  template <class F>
  void Report(F&& call);

  WeakListener<IResultSceneUI> m_UiListener;
};
