#pragma once
// Decides when an object set in motion has come to rest: after 30 judged frames (not necessarily
// in a row) in which it moved less than diffJudgeMax.
#include "engine/core/Component.h"
#include "engine/core/Reflection.h"
#include "engine/math/Vector.h"

class MoveJudgeObj : public engine::Component {
  ENGINE_COMPONENT(MoveJudgeObj, engine::Component)
 public:
  static constexpr float diffJudgeMax = 0.1f;
  static constexpr int notMoveJudgeFrame = 30;

  bool beginedReact() const { return m_BeginedReact; }
  bool reactEnd() const { return m_ReactEnd; }

  // Starts (or restarts) a judgement; the first judged frame compares against the origin.
  virtual void BeginReact();
  void Update() override;

 protected:
  bool m_BeginedReact = false;
  bool m_ReactEnd = false;
  engine::Vector3 m_PrePos{0.0f};
  engine::Vector3 m_PreRot{0.0f};
  int m_NotMoveFrame = 0;
};
