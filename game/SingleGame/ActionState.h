#pragma once
// A state of a role's action machine. It measures its own time on the battle clock.
#include "Common/FSMState.h"

class PlayerActionFSM;
class RoleEntity;
class RoleAnim;
class BattleController;

class ActionState : public FSMState {
 public:
  ActionState() = default;
  explicit ActionState(FSMController* controller);

  // The machine as a role's action machine; none for another kind of controller.
  PlayerActionFSM* actionFSM() const;
  RoleEntity* role() const;
  BattleController* battleContoller() const;
  // Seconds in this state on the battle clock.
  float curTime() const;
  // A frame count authored at 30 frames a second, at `dataCoreFPS` frames a second.
  static int GetRealFrameCount(int frameCount, int dataCoreFPS);

  void OnEnter(FSMState* preState) override;
  virtual void LateUpdate(float deltaTime);

 protected:
  // The battle clock now (0 without a battle controller or before the battle starts).
  float BattleTime() const;
  // The role model's animation driver, through which every animator call goes; none without a model.
  RoleAnim* roleAnim() const;

 private:
  float m_BeginTime = 0.0f;
  PlayerActionFSM* m_ActionFSM = nullptr;  // the controller's kind never changes: looked up once
};
