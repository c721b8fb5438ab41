/*
 * Drives a two-position switch from its toggle's change event: each change is first reported
 * through onToggleValue, then shown by swapping the handle's sprite and sliding it. Awake must run
 * first, as it finds the toggle, places the handle and subscribes to the event.
 */
#include "SingleGame/SettingPanelToggle.h"

#include "EngineUtilities/ComponentExt.h"
#include "engine/core/ReflectionJson.h"

ENGINE_REGISTER_COMPONENT(SettingPanelToggle) {
  ENGINE_FIELD(toggle);
  ENGINE_FIELD(handle);
  ENGINE_FIELD(m_UIElementPan);
  ENGINE_FIELD(onPos);
  ENGINE_FIELD(offPos);
  ENGINE_FIELD(onSprite);
  ENGINE_FIELD(offSprite);
  ENGINE_FIELD(animTime);
}

void SettingPanelToggle::Awake() {
  engine::Component::Awake();
  if (!toggle) toggle = node()->GetComponent<engine::Toggle>();
  if (handle) {
    // Off is a resting place, not a disappearance, so the handle must stay visible once the Hide
    // slide ends.
    UIElementPan* pan = Pan();
    pan->HideOnHideAnimEnd = false;
    pan->AddHorizontalAnim(handle->rectTransform(), offPos, onPos, offPos, animTime, animTime);
    // The handle starts where the toggle's authored state puts it.
    const bool on = isOn();
    handle->SetSprite(on ? onSprite : offSprite);
    handle->rectTransform()->SetAnchoredPosition(UIElementPan::GetXPos(handle->rectTransform(), on ? onPos : offPos));
  }
  // Subscribed after the handle is placed, so setting up the authored state reports no change.
  if (toggle)
    toggle->onValueChanged.AddListener([self = engine::Ref<SettingPanelToggle>(this)](bool on) {
      if (self) self->OnToggleValueChange(on);
    });
}

UIElementPan* SettingPanelToggle::Pan() {
  if (!m_UIElementPan) m_UIElementPan = GetOrAddComponent<UIElementPan>(node());
  return m_UIElementPan.get();
}

// Changes only the toggle; picture, slide and report follow from its change event.
void SettingPanelToggle::set_isOn(bool value) {
  if (toggle) toggle->SetIsOn(value);
}

void SettingPanelToggle::OnToggleValueChange(bool on) {
  if (onToggleValue) onToggleValue(on);
  // A switch without a handle still reports its changes.
  if (!handle) return;
  handle->SetSprite(on ? onSprite : offSprite);
  // Show slides from offPos to onPos, Hide back to offPos.
  if (on) {
    Pan()->Show();
  } else {
    Pan()->Hide();
  }
}
