/*
 * Binds a list of toggle items to one callback. Init wires the items, clears them, switches the
 * default one on and reports it; later choices arrive through OnSelect.
 */
#include "SingleGame/ListTogglesGroup.h"

#include "engine/core/ReflectionJson.h"

ENGINE_REGISTER_COMPONENT(ListTogglesGroup) {
  ENGINE_FIELD(m_Group);
  ENGINE_FIELD(toggleItems);
}

void ListTogglesGroup::Init(std::function<void(int)> callback, int defaultValue) {
  m_SelectIndex = defaultValue;
  onSelect = std::move(callback);
  if (!m_Group) m_Group = node()->GetComponent<engine::ToggleGroup>();
  engine::Ref<ListTogglesGroup> self(this);
  for (const auto& item : toggleItems) {
    if (!item) continue;
    if (item->toggle()) item->toggle()->SetGroup(m_Group.get());
    item->m_OnValueChange = [self](int id) {
      if (self) self->OnSelect(id);
    };
  }
  // A group that allows no switching off keeps its last toggle on: it turns them all off itself.
  if (m_Group)
    m_Group->SetAllTogglesOff(false);
  else
    for (const auto& item : toggleItems)
      if (item) item->set_isOn(false);
  // Only the first item with the default id is switched on, even if others share it.
  for (const auto& item : toggleItems) {
    if (item && item->id == defaultValue) {
      item->set_isOn(true);
      break;
    }
  }
  // Switching on by code is silent, so the default is reported here, even when no item has that
  // id.
  OnSelect(defaultValue);
}

void ListTogglesGroup::OnSelect(int index) {
  m_SelectIndex = index;
  if (onSelect) onSelect(index);
}
