/*
 * Runs the visit as a state machine that takes at most one step forward per Feed call, so it needs
 * one call a frame. The steps share one finger and one frame counter, which goes back to zero
 * before the next step counts with it.
 */
#include "SettingsVisit.h"

#include "ScreenTargets.h"

#include "RunnerGame/MBattleMainUI.h"
#include "SingleGame/SettingPanel.h"
#include "SingleGame/SettingPanelToggle.h"

#include "engine/core/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"

#include <cstdio>

namespace {
// A player looks before touching, and lets a switch slide before the next touch.
constexpr int kLookFrames = 30;
}  // namespace

bool SettingsVisit::Feed(engine::World& world, engine::InputSystem& input, MBattleMainUI* hud) {
  if (!m_music && !m_sound) m_step = Step::Done;
  switch (m_step) {
    case Step::OpenPanel:
      if (hud && hud->settingBtn && TapWhenShown(input, hud->settingBtn->node())) m_step = Step::ReadSwitches;
      break;
    case Step::ReadSwitches:
      for (const auto& root : world.roots())
        if (!m_panel) m_panel = root->GetComponentInChildren<SettingPanel>();
      // The increment comes last, so only frames where the music switch exists and can be touched
      // count towards the 30.
      if (m_panel && m_panel->musicPanelToggle && m_panel->musicPanelToggle->toggle &&
          ScreenTargets::TouchPoint(*m_panel->musicPanelToggle->toggle->node()) && ++m_reachable >= kLookFrames) {
        Print();
        m_reachable = 0;
        m_step = Step::SetMusic;
      }
      break;
    case Step::SetMusic:
      // A lost panel, a missing switch or no wish counts as done, so the visit moves on instead of
      // hanging.
      if (!m_panel || Set(input, m_panel->musicPanelToggle.get(), m_music)) m_step = Step::SetSound;
      break;
    case Step::SetSound:
      if (!m_panel || Set(input, m_panel->soundPanelToggle.get(), m_sound)) {
        if (m_panel) Print();
        m_step = Step::Close;
      }
      break;
    case Step::Close:
      if (!m_panel || TapWhenShown(input, m_panel->closeBtn.get())) m_step = Step::Done;
      break;
    case Step::Done: break;
  }
  return m_step == Step::Done;
}

bool SettingsVisit::TapWhenShown(engine::InputSystem& input, engine::Node* node) {
  // Once down, the finger is stepped to its release without looking at the node, which may be
  // covered or gone by then.
  if (m_tap.busy()) {
    if (!m_tap.Step(input)) return false;
    m_reachable = 0;
    return true;
  }
  const auto point = node ? ScreenTargets::TouchPoint(*node) : std::nullopt;
  // One frame out of reach restarts the wait.
  m_reachable = point ? m_reachable + 1 : 0;
  if (m_reachable >= kLookFrames) m_tap.Down(input, *point);
  return false;
}

bool SettingsVisit::Set(engine::InputSystem& input, SettingPanelToggle* toggle, std::optional<bool> wanted) {
  if (!toggle || !toggle->toggle || !wanted) return true;
  // A matching switch must hold for 30 frames. From a mismatch, the finger goes down on the 30th
  // reachable call and up on the 33rd, then the matching frames are counted from zero.
  if (!m_tap.busy() && toggle->isOn() == *wanted && ++m_reachable >= kLookFrames) {
    m_reachable = 0;
    return true;
  }
  // The busy test keeps the tap going even if the switch already matches, or the finger would
  // never lift.
  if (m_tap.busy() || toggle->isOn() != *wanted) TapWhenShown(input, toggle->toggle->node());
  return false;
}

void SettingsVisit::Print() const {
  auto shown = [](const engine::Ref<SettingPanelToggle>& t) { return t && t->isOn() ? "on" : "off"; };
  std::printf("settings: music %s sound %s\n", shown(m_panel->musicPanelToggle), shown(m_panel->soundPanelToggle));
  std::fflush(stdout);
}
