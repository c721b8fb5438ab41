/*
 * A click or a setter goes to Set, which may refuse a switch-off, stores the state, has the group
 * turn the others off, then updates the graphic and calls listeners. Enabling a toggle puts it on
 * its group's list and disabling takes it off.
 */
#include "engine/ui/Toggle.h"

#include "engine/core/ReflectionJson.h"
#include "engine/ui/ToggleGroup.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(Toggle) {
  f("isOn", &Toggle::m_isOn);
  ENGINE_FIELD(graphic);
  f("group", &Toggle::m_group);
}

ToggleGroup* Toggle::activeGroup() const {
  ToggleGroup* g = m_group.get();
  return g && g->isActiveAndEnabled() && isActiveAndEnabled() ? g : nullptr;
}

void Toggle::Set(bool on, bool notify) {
  if (m_isOn == on) return;
  ToggleGroup* g = activeGroup();
  if (!on && g && !g->allowSwitchOff) {
    const auto active = g->ActiveToggles();
    if (active.size() == 1 && active.front() == this) return;  // the group keeps one on
  }
  m_isOn = on;
  // The state is stored first, so listeners of the toggles switched off here already see this one
  // on; they run before its own.
  if (on && g) g->NotifyToggleOn(this, notify);
  ShowGraphic();
  if (notify) onValueChanged.Invoke(this, "onValueChanged", m_isOn);
}

void Toggle::SetGroup(ToggleGroup* group) {
  if (ToggleGroup* old = m_group.get()) old->UnregisterToggle(this);
  m_group = group;
  if (group && isActiveAndEnabled()) {
    group->RegisterToggle(this);
    if (m_isOn && group->isActiveAndEnabled()) group->NotifyToggleOn(this);
  }
}

void Toggle::OnPointerClick(PointerEventData&) {
  if (isActiveAndEnabled() && IsInteractable()) SetIsOn(!m_isOn);
}

void Toggle::OnEnable() {
  Selectable::OnEnable();
  // This appends the toggle to the group's list; if it is on and the group is active, the others
  // go off.
  SetGroup(m_group.get());
  ShowGraphic();
}

void Toggle::OnDisable() {
  if (ToggleGroup* g = m_group.get()) g->UnregisterToggle(this);
  Selectable::OnDisable();
}

void Toggle::OnValidate() { ShowGraphic(); }

void Toggle::ShowGraphic() {
  if (Graphic* g = graphic.get()) g->SetCrossFadeAlpha(m_isOn ? 1.0f : 0.0f);
}

}  // namespace engine
