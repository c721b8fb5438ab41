#pragma once
// Shows and hides its node by fading its images, texts and raw images between alpha 0 and the
// alphas they had when the component was created.
#include "Common/ShowHideObject.h"
#include "Common/UIAnimTools.h"

#include <vector>

class AlphaShowHideUI : public ShowHideObject {
  ENGINE_COMPONENT(AlphaShowHideUI, ShowHideObject)
 public:
  engine::Ref<UIAnimTools> MUiAnimTools;
  std::vector<float> imgAlphas;
  std::vector<float> txtAlphas;
  std::vector<float> rawAlphas;

  void Awake() override;
  // Inactive nodes stay at alpha 0 and never run onEnd.
  void _Show(Action onEnd) override;
  void _Hide(Action onEnd) override;
  void SetAlpha(float alpha);

 protected:
  // Finds the fade tool and records the authored alphas.
  virtual void Init();
};
