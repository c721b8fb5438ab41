#pragma once
// The action state machine of one role. Its wildcard state (the first state of the machine) holds
// transitions that apply from every state; they are checked after the current state's own, every
// tick, and do not consume the sign they fire on.
#include "Common/FSMController.h"
#include "Common/FSMState.h"
#include "engine/core/Object.h"

#include <memory>
#include <typeinfo>

class AnyState;
class ActionState;
class BattleController;
class RoleEntity;

class PlayerActionFSM : public FSMController {
 public:
  PlayerActionFSM(BattleController* battleController, RoleEntity* role);

  // None once the machine was deleted.
  AnyState* anyState() const { return m_AnyState.lock().get(); }
  RoleEntity* role() const;
  BattleController* battleContoller() const;
  // The state just left, from the change until the end of the tick it happened in.
  ActionState* preAction() const { return m_PreAction; }

  // The first state whose exact class is T.
  template <class T>
  T* GetAction() const {
    for (const auto& s : allStates()) {
      const auto& state = *s;
      if (typeid(state) == typeid(T)) return static_cast<T*>(s.get());
    }
    return nullptr;
  }

 protected:
  void _Update(float deltaTime) override;
  void _LateUpdate(float deltaTime) override;
  void OnStateChange(FSMState* preState, FSMState* curAction) override;

 private:
  std::weak_ptr<AnyState> m_AnyState;
  engine::Ref<RoleEntity> m_Role;
  engine::Ref<BattleController> m_BattleController;
  ActionState* m_PreAction = nullptr;
  ActionState* m_CurAction = nullptr;  // the current state as an action (set on every change)
};
