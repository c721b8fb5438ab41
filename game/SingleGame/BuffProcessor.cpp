/*
 * Passes enter, process and exit of a buff to hooks that also take the role, after the base
 * class's own step on enter and exit. The role is read afresh on each call.
 */
#include "SingleGame/BuffProcessor.h"

#include "SingleGame/RoleEntity.h"

BuffProcessor::BuffProcessor(RoleEntity* role) : m_Role(role) {}

void BuffProcessor::OnEnter(BattleBuff& item) {
  MultiStateProcessor::OnEnter(item);
  _OnEnter(m_Role.get(), item);
}

void BuffProcessor::BuffProcess(BattleBuff& item) { _BuffProcess(m_Role.get(), item); }

void BuffProcessor::OnExit(BattleBuff& item) {
  MultiStateProcessor::OnExit(item);
  _OnExit(m_Role.get(), item);
}

// Empty, like _OnExit, so a derived processor must supply only _BuffProcess.
void BuffProcessor::_OnEnter(RoleEntity* role, BattleBuff& coreDataEntity) {
  (void)role;
  (void)coreDataEntity;
}

void BuffProcessor::_OnExit(RoleEntity* role, BattleBuff& coreDataEntity) {
  (void)role;
  (void)coreDataEntity;
}
