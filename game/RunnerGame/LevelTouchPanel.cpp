/*
 * Joins the steering pad and the attack button to the level controller in both directions. Init
 * must run first: it registers the panel as listener and fills the callbacks of the controls.
 * Touches then go to the controller, whose battle-start and boss notices come back to pick the
 * visible control through ShowPad.
 */
#include "RunnerGame/LevelTouchPanel.h"

#include "GameCommon/BattleAttackBtn.h"
#include "GameCommon/JoyPad.h"
#include "RunnerGame/MBattleController.h"

#include "engine/core/Node.h"
#include "engine/core/ReflectionJson.h"

ENGINE_REGISTER_COMPONENT(LevelTouchPanel) {
  f("joyPad", &LevelTouchPanel::joyPad)("battleAttackBtn", &LevelTouchPanel::battleAttackBtn);
}

void LevelTouchPanel::Init(MBattleController* controller) {
  m_Controller = controller;
  // The controller keeps a view only if it is also a component that implements IMBattleController;
  // this panel qualifies through its base classes.
  if (controller) controller->set_battleListener(this);
  // The callbacks test this reference instead of capturing a bare pointer, so a call that finds
  // the panel gone does nothing.
  engine::Ref<LevelTouchPanel> self(this);
  if (joyPad) {
    joyPad->onMove = [self](engine::Vector2 offset) {
      if (self) self->OnMove(offset);
    };
    joyPad->onStop = [self](engine::Vector2) {
      if (self && self->m_Controller) self->m_Controller->OptPlayerStopMove();
    };
  }
  if (battleAttackBtn)
    battleAttackBtn->onClick = [self] {
      if (self && self->m_Controller) self->m_Controller->OptPlayerAttack();
    };
  ShowPad(true);
}

MBattleController* LevelTouchPanel::controller() const { return m_Controller.get(); }

void LevelTouchPanel::OnMove(engine::Vector2 offset) {
  if (!m_Controller) return;
  // The run starts before the first offset is passed on, so that first movement already steers.
  // GameStart calls back into OnBattleStart before it returns.
  if (!m_Controller->GameStarted()) m_Controller->GameStart();
  m_Controller->OptPlayerMove(offset);
}

void LevelTouchPanel::ShowPad(bool pad) {
  if (joyPad) joyPad->node()->SetActive(pad);
  if (battleAttackBtn) battleAttackBtn->node()->SetActive(!pad);
}

void LevelTouchPanel::OnBattleStart() { ShowPad(true); }

// The weight labels and floating numbers belong to the full HUD; these controls show neither.
void LevelTouchPanel::UpdateWeight(RoleEntity*, float) {}
void LevelTouchPanel::HidePlayerInfo(RoleEntity*) {}
void LevelTouchPanel::OnTimeOut() {}
NumInfoUi* LevelTouchPanel::AddNumInfo(int, engine::Transform*, engine::Vector3, bool, bool) { return nullptr; }

void LevelTouchPanel::OnTriggerBoss() { ShowPad(false); }
