#include "GameCommon/BattleAttackBtn.h"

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
    if (input.GetKeyDown(k)) Press();
    if (input.GetKeyUp(k)) Release();
  }
}

void BattleAttackBtn::Press() { m_ButtonDownTime = engine::Time::realtimeSinceStartup(); }

void BattleAttackBtn::Release() {
  if (engine::Time::realtimeSinceStartup() - m_ButtonDownTime >= stayJudgeTime) return;
  if (!onClick) {
    GameDebug::LogError("onClick == null");
    return;
  }
  DoActionDelay::DelayAction(0.016f, onClick);
  GameDebug::LogShowy("On Pointer up  attack launch");
}
