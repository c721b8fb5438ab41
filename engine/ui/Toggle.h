#pragma once
// An on/off selectable: a click flips it. Its graphic (the check mark) is shown only while on.
// In a group, turning one on turns the others off, and a group that does not allow switching
// off keeps its last toggle on.
#include "engine/ui/Selectable.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/ui/UIEvent.h"

namespace engine {

class Toggle : public Selectable, public IPointerClickHandler {
  ENGINE_COMPONENT(Toggle, Selectable)
 public:
  Ref<Graphic> graphic;  // shown while on
  UIEvent<bool> onValueChanged;

  bool isOn() const { return m_isOn; }
  void SetIsOn(bool on) { Set(on, true); }
  // Changes the state (and the group's other toggles) without calling any listener.
  void SetIsOnWithoutNotify(bool on) { Set(on, false); }
  ToggleGroup* group() const { return m_group.get(); }
  void SetGroup(ToggleGroup* group);

  void OnPointerClick(PointerEventData& e) override;
  void OnEnable() override;
  void OnDisable() override;
  void OnValidate() override;

 private:
  friend class ToggleGroup;
  void Set(bool on, bool notify);
  // The group when it takes part (enabled, and this toggle active).
  ToggleGroup* activeGroup() const;
  void ShowGraphic();

  bool m_isOn = true;
  Ref<ToggleGroup> m_group;
};

}  // namespace engine
