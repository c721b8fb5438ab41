#pragma once
// Makes its toggles exclusive: at most one on at a time and, unless allowSwitchOff is set,
// exactly one once the group starts (the first registered when none was on).
#include "engine/core/Component.h"
#include "engine/core/Reflection.h"

#include <vector>

namespace engine {

class Toggle;

class ToggleGroup : public Component {
  ENGINE_COMPONENT(ToggleGroup, Component)
 public:
  bool allowSwitchOff = false;

  bool AnyTogglesOn() const;
  // The toggles that are on, in registration order.
  std::vector<Toggle*> ActiveToggles() const;
  // Turns every toggle off, even when switching off is not allowed.
  void SetAllTogglesOff(bool sendCallback = true);
  // Turns every toggle but this one off.
  void NotifyToggleOn(Toggle* toggle, bool sendCallback = true);
  // One on when required, never more than one.
  void EnsureValidState();

  void RegisterToggle(Toggle* toggle);
  void UnregisterToggle(Toggle* toggle);

  void Start() override { EnsureValidState(); }
  void OnEnable() override { EnsureValidState(); }

 private:
  std::vector<Ref<Toggle>> m_toggles;
};

}  // namespace engine
