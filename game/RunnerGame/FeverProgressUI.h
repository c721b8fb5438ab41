#pragma once
// The fever gauge: eases towards the pet's fever progress and swaps its normal and fever looks.
#include "engine/core/Component.h"
#include "engine/core/Reflection.h"
#include "engine/ui/Slider.h"

class MBattleController;

class FeverProgressUI : public engine::Component {
  ENGINE_COMPONENT(FeverProgressUI, engine::Component)
 public:
  static constexpr float followRate = 0.1f;

  engine::Ref<engine::Slider> progress;  // the slider on this node when not set
  engine::Ref<engine::Node> normalGo;
  engine::Ref<engine::Node> feverGo;

  void Awake() override;
  void Update() override;
  void Init(MBattleController* controller);
  void ShowNormal();
  void ShowFever();

 private:
  engine::Ref<MBattleController> m_MBattleController;
};
