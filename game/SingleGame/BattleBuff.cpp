/*
 * Holds a buff's role and controller and makes sure Start runs once, on the first Update. Expiry
 * is left to derived classes.
 */
#include "SingleGame/BattleBuff.h"

#include "SingleGame/BattleController.h"
#include "SingleGame/RoleEntity.h"
#include "UtilityShared/TypeName.h"

BattleBuff::BattleBuff(RoleEntity* role, BattleController* controller) : m_Controller(controller), m_Role(role) {}

BattleController* BattleBuff::battleController() const { return m_Controller.get(); }

RoleEntity* BattleBuff::role() const { return m_Role.get(); }

std::string BattleBuff::name() const { return TypeName::Of(*this); }

void BattleBuff::SetExpired() {}

void BattleBuff::Start() {}

void BattleBuff::Update() {
  if (m_Started) return;
  // Set before Start runs, so a nested Update cannot start the buff twice. An overriding Update
  // must call this one, or Start never runs.
  m_Started = true;
  Start();
}

void BattleBuff::OnExpired() {}
