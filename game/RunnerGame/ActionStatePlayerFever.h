#pragma once
// Fever: the pet runs at its fever speed, spinning about its model's x axis, in a fixed body shape.
// The lifted, grown ball is the model's look alone: the pet's own node, and so its colliders, stay
// on the track as they are in the run state.
#include "RunnerGame/ActionStateRun.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"

class ActionStatePlayerFever : public ActionStateRun {
 public:
  using ActionStateRun::ActionStateRun;
  int stateId() const override { return MActionStateType::fever; }
  void OnEnter(FSMState* preState) override;
  void Update(float deltaTime) override;
  void OnExit(FSMState* nextState) override;

 private:
  engine::Quaternion m_RcOriginalRot{1.0f, 0.0f, 0.0f, 0.0f};
  engine::Vector3 m_RcOriginalScale{1.0f};
};
