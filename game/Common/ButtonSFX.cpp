/*
 * Plays a click sound for the button or toggle on its node and blocks the control for Interval
 * seconds. Awake falls back to the common clip, Start attaches the listeners, and an accepted
 * click locks first and then plays. A delayed action unlocks the control again.
 */
#include "Common/ButtonSFX.h"

#include "Common/Audio.h"
#include "Common/AudioController.h"
#include "Common/ResourceManager.h"
#include "EngineUtilities/DoActionDelay.h"
#include "engine/core/ReflectionJson.h"

ENGINE_REGISTER_COMPONENT(ButtonSFX) { ENGINE_FIELD(clip); }

void ButtonSFX::Awake() {
  Component::Awake();
  if (!clip) clip = ResourceManager::LoadUIAudio(Audio::btn_common);
}

void ButtonSFX::Start() {
  Component::Start();
  m_Button = GetComponent<engine::Button>();
  m_Toggle = GetComponent<engine::Toggle>();
  // The listeners hold a Ref instead of this, so an event arriving after the component is
  // destroyed does nothing.
  engine::Ref<ButtonSFX> self(this);
  if (m_Button)
    m_Button->onClick.AddListener([self] {
      if (self) self->OnClick();
    });
  if (m_Toggle)
    m_Toggle->onValueChanged.AddListener([self](bool isOn) {
      if (self) self->OnToggle(isOn);
    });
}

void ButtonSFX::OnEnable() {
  Component::OnEnable();
  // A control disabled in the middle of a lock comes back usable at once, without waiting for the
  // timer.
  if (InBlock) OnReset();
}

void ButtonSFX::OnReset() {
  InBlock = false;
  if (m_Button) m_Button->interactable = true;
  if (m_Toggle) m_Toggle->interactable = true;
}

void ButtonSFX::Lock() {
  InBlock = true;
  if (m_Button) m_Button->interactable = false;
  if (m_Toggle) m_Toggle->interactable = false;
  engine::Ref<ButtonSFX> self(this);
  DoActionDelay::DelayAction(Interval, [self] {
    if (self) self->OnReset();
  });
}

void ButtonSFX::OnClick() {
  Lock();
  AudioController::instance()->Play(clip);
}

void ButtonSFX::OnToggle(bool isOn) {
  if (!isOn) return;  // turning a toggle off makes no sound
  Lock();
  AudioController::instance()->Play(clip);
}
