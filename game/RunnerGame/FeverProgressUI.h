#pragma once
// The fever gauge: eases towards the pet's fever progress and swaps its normal and fever looks.
#include "RunnerGame/LevelContext.h"
#include "engine/core/Component.h"
#include "engine/core/Reflection.h"
#include "engine/ui/Slider.h"

class FeverProgressUI : public engine::Component {
  ENGINE_COMPONENT(FeverProgressUI, engine::Component)
 public:
  static constexpr float followRate = 0.1f;

  engine::Ref<engine::Slider> progress;  // the slider on this node when not set
  engine::Ref<engine::Node> normalGo;
  engine::Ref<engine::Node> feverGo;

  void Awake() override;
  void Update() override;
  // The gauge shows the pet of this level.
  void Init(std::shared_ptr<const LevelContext> level);
  void ShowNormal();
  void ShowFever();

 private:
  std::shared_ptr<const LevelContext> m_Level;
};
