#pragma once
// Fever: the pet runs at its fever speed, spinning about its model's x axis, in a fixed body shape.
#include "RunnerGame/ActionStateRun.h"
#include "engine/math/Quaternion.h"

class ActionStatePlayerFever : public ActionStateRun {
 public:
  using ActionStateRun::ActionStateRun;
  int stateId() const override { return MActionStateType::fever; }
  void OnEnter(FSMState* preState) override;
  void Update(float deltaTime) override;
  void OnExit(FSMState* nextState) override;

 private:
  engine::Quaternion m_RcOriginalRot{1.0f, 0.0f, 0.0f, 0.0f};
};
