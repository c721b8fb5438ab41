/*
 * Judges when an object has come to rest: BeginReact starts the watch, and Update counts still
 * frames until there are enough to set m_ReactEnd.
 */
#include "SingleGame/MoveJudgeObj.h"

#include "engine/core/ReflectionJson.h"
#include "engine/core/Transform.h"

ENGINE_REGISTER_COMPONENT(MoveJudgeObj) {}

void MoveJudgeObj::BeginReact() {
  m_NotMoveFrame = 0;
  m_BeginedReact = true;
  m_ReactEnd = false;
  m_PrePos = engine::Vector3(0.0f);
  m_PreRot = engine::Vector3(0.0f);
}

void MoveJudgeObj::Update() {
  engine::Component::Update();
  if (!m_BeginedReact || m_ReactEnd) return;
  const engine::Vector3 pos = transform()->position();
  const engine::Vector3 d = pos - m_PrePos;
  // Squared lengths are compared, which avoids a square root in each frame.
  if (engine::vec::SqrMagnitude(d) < diffJudgeMax * diffJudgeMax) ++m_NotMoveFrame;
  m_PrePos = pos;
  m_PreRot = transform()->eulerAngles();
  if (m_NotMoveFrame >= notMoveJudgeFrame) {
    m_BeginedReact = false;
    m_ReactEnd = true;
  }
}
