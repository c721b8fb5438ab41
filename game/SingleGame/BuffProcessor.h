#pragma once
// A buff processor for one role's buffs: hands each routed buff on together with its role.
#include "Common/MultiStateProcessor.h"
#include "SingleGame/BattleBuff.h"
#include "engine/core/Object.h"

class RoleEntity;

class BuffProcessor : public MultiStateProcessor<BattleBuff> {
 public:
  explicit BuffProcessor(RoleEntity* role);

  void OnEnter(BattleBuff& item) override;
  void BuffProcess(BattleBuff& item) override;
  void OnExit(BattleBuff& item) override;

 protected:
  // The role is none once it is gone.
  virtual void _OnEnter(RoleEntity* role, BattleBuff& coreDataEntity);
  virtual void _BuffProcess(RoleEntity* role, BattleBuff& coreDataEntity) = 0;
  virtual void _OnExit(RoleEntity* role, BattleBuff& coreDataEntity);

 private:
  engine::Ref<RoleEntity> m_Role;
};
