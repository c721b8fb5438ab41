#pragma once
// A short text that pops up, stays for showTime and collapses again by itself.
#include "Common/TransformAnim.h"
#include "GameCommon/TipsBase.h"

#include <functional>
#include <string>

class ScaleTips : public TipsBase {
  ENGINE_COMPONENT(ScaleTips, TipsBase)
 public:
  using Action = std::function<void()>;

  engine::Ref<TransformAnim> mTransformAnim;
  engine::Vector3 hideScale{1.0f, 0.0f, 1.0f};  // collapsed vertically

  void Awake() override;
  // Without a completion the tip destroys itself once collapsed.
  void SetContent(const std::string& content, Action onShowEnd = {});
  void TestShow() { SetContent("test"); }

 private:
  engine::Sequence ShowSequence();

  Action m_OnShowEnd;
};
