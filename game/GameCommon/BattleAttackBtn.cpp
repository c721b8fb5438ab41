/*
 * Turns a tap by pointer or key into a delayed onClick: Press stores the start time, Release
 * measures from it and queues the callback on the shared DoActionDelay. Pointer and keys share
 * that one start time, so a second press restarts the measurement.
 */
#include "GameCommon/BattleAttackBtn.h"

#include "Common/PanelCommon.h"
#include "EngineUtilities/DoActionDelay.h"
#include "UtilityShared/GameDebug.h"
#include "engine/core/ReflectionJson.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"

ENGINE_REGISTER_COMPONENT(BattleAttackBtn) {
  f("stayJudgeTime", &BattleAttackBtn::stayJudgeTime)("m_ButtonDownTime", &BattleAttackBtn::m_ButtonDownTime);
}

namespace {
constexpr engine::KeyCode kAttackKeys[] = {engine::KeyCode::Space, engine::KeyCode::Return, engine::KeyCode::PadA};
}

void BattleAttackBtn::OnPointerDown(engine::PointerEventData&) { Press(); }

void BattleAttackBtn::OnPointerUp(engine::PointerEventData&) { Release(); }

void BattleAttackBtn::Update() {
  Component::Update();
  auto& input = engine::InputSystem::Of(world());
  for (engine::KeyCode k : kAttackKeys) {
    // A key that works a panel over the HUD does not attack under it.
    if (input.GetKeyDown(k) && PanelCommon::KeysReach(*this)) {
      m_KeyPressed = true;
      Press();
    }
    // Needs a press accepted above, so with none pending, letting go of a key that went down under
    // a panel does nothing.
    if (input.GetKeyUp(k) && m_KeyPressed) {
      m_KeyPressed = false;
      Release();
    }
  }
}

void BattleAttackBtn::Press() { m_ButtonDownTime = engine::Time::realtimeSinceStartup(); }

void BattleAttackBtn::Release() {
  // With the default 0.15, a release after 0.10 s attacks and one after 0.20 s does not.
  if (engine::Time::realtimeSinceStartup() - m_ButtonDownTime >= stayJudgeTime) return;
  if (!onClick) {
    GameDebug::LogError("onClick == null");
    return;
  }
  DoActionDelay::DelayAction(0.016f, onClick);
  GameDebug::LogShowy("On Pointer up  attack launch");
}
