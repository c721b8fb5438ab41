/*
 * Shows a signed number over a point of the level and moves it until its lifetime ends. Init sets
 * text, colour and start position, Start attaches the component that destroys the node, and Update
 * either raises the number, keeps it on its reference or leaves it still.
 */
#include "GameCommon/NumInfoUi.h"

#include "Common/DelayDestroy.h"
#include "EngineUtilities/Extensions.h"

#include "engine/core/Node.h"
#include "engine/core/ReflectionJson.h"
#include "engine/core/World.h"
#include "engine/math/Vector.h"

#include <fmt/format.h>

ENGINE_REGISTER_COMPONENT(NumInfoUi) {
  ENGINE_FIELD(addColor);
  ENGINE_FIELD(minusColor);
  ENGINE_FIELD(numText);
  ENGINE_FIELD(m_Curve);
  ENGINE_FIELD(m_TargetUVPos);
}

// Zero counts as a gain and gives "+0", in the gain colour too; -5 brings its own sign.
std::string NumInfoUi::NumText(int num) { return num >= 0 ? fmt::format("+{0}", num) : fmt::format("{0}", num); }

void NumInfoUi::Init(int num, engine::Transform* reference, WorldToUIPosFunc func, engine::Vector3 targetUVPos,
                     bool moveUp, bool follow) {
  if (numText) {
    numText->SetText(NumText(num));
    numText->SetColor(num >= 0 ? addColor : minusColor);
  }
  m_TargetUVPos = targetUVPos;
  m_MoveUp = moveUp;
  m_Follow = follow;
  m_Timer = 0.0f;
  BattleInfoUI::Init(reference, std::move(func), engine::Vector3(0.0f));
  // Read after the base Init, so that any placement done there is included.
  m_StartPos = transform()->position();
}

void NumInfoUi::Start() {
  BattleInfoUI::Start();
  node()->AddComponent<DelayDestroy>()->lifeTime = lifeTime;
}

// Moves by its own rules rather than the plain following of the base.
void NumInfoUi::Update() {
  AlphaShowHideUI::Update();
  const bool tracked = m_Reference && m_WorldToUIPosFunc;
  // Without a reference or mapping function the start position stands in, so a rise can still
  // finish.
  const engine::Vector3 referencePos =
      tracked ? m_WorldToUIPosFunc(m_Reference->position(), engine::Vector3(0.0f)) : m_StartPos;
  if (!m_MoveUp) {
    if (m_Follow && tracked) SetUIPosition(referencePos);
    return;
  }
  // After riseTime a rising number stays put, even one that follows.
  if (m_Timer >= riseTime) return;
  const engine::Vector3 target = (m_Follow ? referencePos : m_StartPos) + m_TargetUVPos;
  const float dt = engine::Time::deltaTime();
  m_Timer += dt;
  const float c = m_Curve.Evaluate(m_Timer / riseTime);
  const engine::Vector3 current = transform()->position();
  // x jumps to the target while y closes part of the remaining gap: a curve value of 0.5 and a
  // frame of 0.02 s give a factor of 0.1, so 30 units left become 27.
  transform()->SetPosition({target.x, engine::mathf::Lerp(current.y, target.y, c * 10.0f * dt), current.z});
  auto* rect = dynamic_cast<engine::RectTransform*>(transform());
  if (rect) {
    const engine::Vector2 a = rect->anchoredPosition();
    rect->SetAnchoredPosition3D({a.x, a.y, 0.0f});
  }
}
