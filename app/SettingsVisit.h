#pragma once
// A player's visit to the settings panel before the first level: taps the HUD's settings button,
// reads the music and sound switches the panel shows (printing them), taps those that differ from
// what was asked, prints them again and closes the panel, which brings the HUD back.
#include "TapFinger.h"

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"

#include <optional>

class MBattleMainUI;
class SettingPanel;
class SettingPanelToggle;

class SettingsVisit {
 public:
  // Nothing asked: the visit is over before it begins.
  SettingsVisit(std::optional<bool> music, std::optional<bool> sound) : m_music(music), m_sound(sound) {}

  // Queues the visit's input of the frame about to run; true once the panel is closed.
  bool Feed(engine::World& world, engine::InputSystem& input, MBattleMainUI* hud);

 private:
  enum class Step { OpenPanel, ReadSwitches, SetMusic, SetSound, Close, Done };
  // Taps `node` once it has been reachable a moment; true on the frame the finger comes up.
  bool TapWhenShown(engine::InputSystem& input, engine::Node* node);
  // Taps the switch when it shows other than `wanted`; true once it shows `wanted`.
  bool Set(engine::InputSystem& input, SettingPanelToggle* toggle, std::optional<bool> wanted);
  void Print() const;

  std::optional<bool> m_music, m_sound;
  Step m_step = Step::OpenPanel;
  int m_reachable = 0;
  TapFinger m_tap;
  engine::Ref<SettingPanel> m_panel;
};
