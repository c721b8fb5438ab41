/*
 * Keeps a list of registered toggles and enforces the one-on rule by calling Set on them. Set in
 * turn reads allowSwitchOff and ActiveToggles to decide whether a toggle may go off, so forced
 * changes here raise that flag for the duration and then restore it.
 */
#include "engine/ui/ToggleGroup.h"

#include "engine/core/ReflectionJson.h"
#include "engine/ui/Toggle.h"

#include <algorithm>

namespace engine {

ENGINE_REGISTER_COMPONENT(ToggleGroup) { ENGINE_FIELD(allowSwitchOff); }

bool ToggleGroup::AnyTogglesOn() const { return !ActiveToggles().empty(); }

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
  std::vector<Toggle*> out;
  for (const Ref<Toggle>& t : m_toggles)
    if (t && t->isOn()) out.push_back(t.get());
  return out;
}

void ToggleGroup::SetAllTogglesOff(bool sendCallback) {
  const bool allowed = allowSwitchOff;
  allowSwitchOff = true;
  // The loop runs over a copy because a listener called from Set may register or unregister
  // toggles, which would invalidate iterators into m_toggles.
  for (const Ref<Toggle>& t : std::vector<Ref<Toggle>>(m_toggles))
    if (t) t->Set(false, sendCallback);
  allowSwitchOff = allowed;
}

void ToggleGroup::NotifyToggleOn(Toggle* toggle, bool sendCallback) {
  for (const Ref<Toggle>& t : std::vector<Ref<Toggle>>(m_toggles))
    if (t && t.get() != toggle) {
      // The one turned on stays on, so switching the others off is always allowed.
      const bool allowed = allowSwitchOff;
      allowSwitchOff = true;
      t->Set(false, sendCallback);
      allowSwitchOff = allowed;
    }
}

void ToggleGroup::EnsureValidState() {
  // Dead references go first, so front() below is a live toggle.
  std::erase_if(m_toggles, [](const Ref<Toggle>& t) { return !t; });
  std::vector<Toggle*> active = ActiveToggles();
  if (!allowSwitchOff && active.empty() && !m_toggles.empty()) {
    m_toggles.front()->SetIsOn(true);
    return;
  }
  // The earliest registered wins: with A off, B on and C on, B stays on and C goes off.
  if (active.size() > 1) NotifyToggleOn(active.front());
}

void ToggleGroup::RegisterToggle(Toggle* toggle) {
  if (std::find(m_toggles.begin(), m_toggles.end(), Ref<Toggle>(toggle)) == m_toggles.end())
    m_toggles.emplace_back(toggle);
}

void ToggleGroup::UnregisterToggle(Toggle* toggle) {
  std::erase_if(m_toggles, [&](const Ref<Toggle>& t) { return !t || t.get() == toggle; });
}

}  // namespace engine
