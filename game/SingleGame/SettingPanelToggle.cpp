/*
 * Links a toggle's change event to a sliding handle and to the owner's onToggleValue callback.
 * Awake sets up the slide and places the handle without animation; later changes arrive in
 * OnToggleValueChange, which reports them first and then moves the handle.
 */
#include "SingleGame/SettingPanelToggle.h"

#include "EngineUtilities/ComponentExt.h"
#include "engine/core/ReflectionJson.h"

ENGINE_REGISTER_COMPONENT(SettingPanelToggle) {
  f("toggle", &SettingPanelToggle::toggle);
  f("handle", &SettingPanelToggle::handle);
  f("m_UIElementPan", &SettingPanelToggle::m_UIElementPan);
  f("onPos", &SettingPanelToggle::onPos);
  f("offPos", &SettingPanelToggle::offPos);
  f("onSprite", &SettingPanelToggle::onSprite);
  f("offSprite", &SettingPanelToggle::offSprite);
  f("animTime", &SettingPanelToggle::animTime);
}

void SettingPanelToggle::Awake() {
  engine::Component::Awake();
  if (!toggle) toggle = node()->GetComponent<engine::Toggle>();
  if (handle) {
    UIElementPan* pan = Pan();
    // Hiding here only means sliding to offPos, so the handle has to stay visible when that
    // animation ends.
    pan->HideOnHideAnimEnd = false;
    pan->AddHorizontalAnim(handle->rectTransform(), offPos, onPos, offPos, animTime, animTime);
    // The handle starts where the toggle's authored state puts it.
    const bool on = isOn();
    handle->SetSprite(on ? onSprite : offSprite);
    handle->rectTransform()->SetAnchoredPosition(UIElementPan::GetXPos(handle->rectTransform(), on ? onPos : offPos));
  }
  if (toggle)
    toggle->onValueChanged.AddListener([self = engine::Ref<SettingPanelToggle>(this)](bool on) {
      if (self) self->OnToggleValueChange(on);
    });
}

UIElementPan* SettingPanelToggle::Pan() {
  // An assigned pan is used as it is; otherwise the node's own is found or added on first use and
  // kept.
  if (!m_UIElementPan) m_UIElementPan = GetOrAddComponent<UIElementPan>(node());
  return m_UIElementPan.get();
}

void SettingPanelToggle::set_isOn(bool value) {
  if (toggle) toggle->SetIsOn(value);
}

void SettingPanelToggle::OnToggleValueChange(bool on) {
  // Reported before the handle is checked, so a switch without a handle still tells its owner.
  if (onToggleValue) onToggleValue(on);
  if (!handle) return;
  handle->SetSprite(on ? onSprite : offSprite);
  // Show slides from offPos to onPos, Hide back to offPos.
  if (on) {
    Pan()->Show();
  } else {
    Pan()->Hide();
  }
}
