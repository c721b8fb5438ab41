#pragma once
// The click sound of a button or toggle, with a short lock against double taps.
#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Reflection.h"
#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"

#include <memory>

class ButtonSFX : public engine::Component {
  ENGINE_COMPONENT(ButtonSFX, engine::Component)
 public:
  static constexpr float Interval = 0.5f;

  const std::shared_ptr<engine::AudioClip>& publicClip() const { return clip; }
  void set_publicClip(std::shared_ptr<engine::AudioClip> value) { clip = std::move(value); }
  bool InBlock = false;

  void Awake() override;
  void Start() override;
  void OnEnable() override;
  // Unlocks the control.
  void OnReset();

 private:
  void OnClick();
  void OnToggle(bool isOn);
  void Lock();

  std::shared_ptr<engine::AudioClip> clip;
  engine::Ref<engine::Button> m_Button;
  engine::Ref<engine::Toggle> m_Toggle;
};
