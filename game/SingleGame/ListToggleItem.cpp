/*
 * Turns a toggle's change events into a callback carrying this item's id. Awake finds the widgets
 * and subscribes, and OnToggleValueChanged drops what the player did not cause.
 */
#include "SingleGame/ListToggleItem.h"

#include "engine/core/ReflectionJson.h"
#include "engine/core/World.h"

ENGINE_REGISTER_COMPONENT(ListToggleItem) {
  ENGINE_FIELD(id);
  ENGINE_FIELD(titleText);
  ENGINE_FIELD(m_Toggle);
}

void ListToggleItem::Awake() {
  engine::Component::Awake();
  m_CreateTime = engine::Time::realtimeSinceStartup();
  if (!titleText) titleText = node()->GetComponentInChildren<engine::Text>(true);
  if (!m_Toggle) m_Toggle = node()->GetComponent<engine::Toggle>();
  if (m_Toggle)
    m_Toggle->onValueChanged.AddListener([self = engine::Ref<ListToggleItem>(this)](bool isOn) {
      if (self) self->OnToggleValueChanged(isOn);
    });
}

void ListToggleItem::set_isOn(bool value) {
  if (!m_Toggle) return;
  // The flag is up only during SetIsOn, so it mutes events raised inside that call and no later
  // ones.
  InCodeSetIsOn = true;
  m_Toggle->SetIsOn(value);
  InCodeSetIsOn = false;
}

void ListToggleItem::OnToggleValueChanged(bool isOn) {
  if (InCodeSetIsOn || !isOn) return;
  if (engine::Time::realtimeSinceStartup() - m_CreateTime <= startGuardTime) return;
  if (m_OnValueChange) m_OnValueChange(id);
}
