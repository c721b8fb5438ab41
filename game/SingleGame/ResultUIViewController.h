/*
 * Ties one PersonalResultPanelData to one panel. The class is both the view controller that loads
 * the panel and the listener the panel reports to, so a click returns to the object holding the
 * level's data.
 */
#pragma once
// The result screen: shows the panel over the finished level and turns its buttons into the
// shell's level moves.
#include "Common/ViewController.h"
#include "SingleGame/IResultSceneUI.h"
#include "SingleGame/PersonalResultPanelData.h"
#include "SingleGame/ResultSceneUI.h"

class ResultUIViewController : public ViewController, public IResultSceneUI {
  ENGINE_COMPONENT(ResultUIViewController, ViewController)
 public:
  static inline const std::string resultPanelPath = "Scene/Result/UI/ResultPanel/ResultPanel";
  static constexpr float loadNextPanelTime = 4.0f;
  static constexpr float winSoundVolume = 0.45f;
  static constexpr float loseSoundVolume = 1.0f;

  PersonalResultPanelData m_Data;
  engine::Ref<ResultSceneUI> m_PersonalResultPanel;

  // Only stores the data. Call it before WillLoadView, which copies it into the panel; a panel
  // already showing does not change until that runs again.
  void Init(const PersonalResultPanelData& data) { m_Data = data; }
  void WillLoadView(LoadCompletion completion) override;
  void OnViewDelete() override;
  void OnDestroy() override;

  void OnClickAgain() override;
  void OnClickSkip() override;
  void OnClickAdMulti() override;
  void OnClickNext() override;
  void OnProgressAnimEnd() override;
  void OnClickGoBack() override;
  void OnAdMulti();
  void OnSkip() {}
};
