#pragma once
// A timed effect on a role. The role updates its buffs every frame (the first update starts the
// buff) and drops them once expired; its dispatcher routes them to processors by exact class.
#include "engine/core/Object.h"

#include <string>

class BattleController;
class RoleEntity;

class BattleBuff {
 public:
  BattleBuff(RoleEntity* role, BattleController* controller);
  BattleBuff(const BattleBuff&) = delete;
  BattleBuff& operator=(const BattleBuff&) = delete;
  virtual ~BattleBuff() = default;

  BattleController* battleController() const;
  RoleEntity* role() const;
  // The buff's short class name.
  std::string name() const;

  virtual bool expired() const = 0;
  virtual void SetExpired();
  virtual void Start();
  // The first call starts the buff; later calls do nothing here.
  virtual void Update();
  virtual void OnExpired();

 private:
  engine::Ref<BattleController> m_Controller;
  engine::Ref<RoleEntity> m_Role;
  bool m_Started = false;
};
