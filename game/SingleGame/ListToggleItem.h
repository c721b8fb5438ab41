#pragma once
// One choice of a toggle group. It reports its id when the player turns it on; changes made by
// code, and any change in the first moments after it is created, are not reported.
#include "engine/core/Component.h"
#include "engine/core/Reflection.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

#include <functional>

class ListToggleItem : public engine::Component {
  ENGINE_COMPONENT(ListToggleItem, engine::Component)
 public:
  // Authored toggles settle during their first frames; those changes are not the player's.
  static constexpr float startGuardTime = 0.5f;

  int id = 0;
  engine::Ref<engine::Text> titleText;
  engine::Ref<engine::Toggle> m_Toggle;
  std::function<void(int)> m_OnValueChange;
  bool InCodeSetIsOn = false;

  engine::Toggle* toggle() const { return m_Toggle.get(); }
  bool isOn() const { return m_Toggle && m_Toggle->isOn(); }
  // A change by code: never reported.
  void set_isOn(bool value);

  void Awake() override;

 private:
  void OnToggleValueChanged(bool isOn);

  float m_CreateTime = 0.0f;
};
