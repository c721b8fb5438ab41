/*
 * Flies a transform to a target by way of a randomly placed transit point. PlayFlyToAnim picks
 * that point and the flight time, schedules OnEnd on a separate timer, and starts one of two
 * sequences: FlyThrough follows a fixed curve through the three points, while FlyPulled blends
 * positions frame by frame. Both stop early when the transform is gone.
 */
#include "Common/RewardAnim.h"

#include "Common/InterpolationCalculate.h"
#include "EngineUtilities/DoActionDelay.h"
#include "UtilityShared/GameDebug.h"
#include "engine/core/Node.h"
#include "engine/core/ReflectionJson.h"
#include "engine/core/World.h"
#include "engine/math/Random.h"

#include <algorithm>
#include <glm/geometric.hpp>

ENGINE_REGISTER_COMPONENT(RewardAnim) {
  f("type", &RewardAnim::rewardType);
  ENGINE_FIELD(m_CurveToTransit);
  ENGINE_FIELD(m_CurveToTarget);
  ENGINE_FIELD(forceToTargetBegin);
  ENGINE_FIELD(forceToTargetMul);
  ENGINE_FIELD(forceToTransitBegin);
  ENGINE_FIELD(forceToTransitMul);
}

namespace {

engine::Vector3 Lerp(const engine::Vector3& a, const engine::Vector3& b, float k) { return a + (b - a) * k; }

}  // namespace

void RewardAnim::PlayFlyToAnim(engine::Transform* rect, engine::Vector3 targetPos, engine::Vector3 roundDir,
                               float transitPosRange, float time, Action OnEnd) {
  if (!rect || (rewardType != 0 && rewardType != 1)) return;
  auto& random = engine::random::Global();
  const engine::Vector3 from = rect->position();
  engine::Vector3 transit(from.x, from.y, 0.0f);
  if (rewardType == 0) {
    transit += engine::Vector3(random.Range(-100.0f, 100.0f), random.Range(-100.0f, 100.0f), 0.0f);
  } else if (roundDir == engine::Vector3(0.0f)) {
    transit += engine::Vector3(random.Range(-transitPosRange, transitPosRange),
                               random.Range(-transitPosRange, transitPosRange), 0.0f);
  } else {
    // Only the direction of roundDir counts: with a range of 100, (0, 2, 0) puts the transit point
    // 50 to 100 units up.
    transit = from + glm::normalize(roundDir) * random.Range(0.5f * transitPosRange, transitPosRange);
  }
  const float direct = glm::length(targetPos - from);
  // time is scaled by the transit-to-target distance over the direct one: 1 second with 500 and
  // 400 becomes 1.25. A start already on the target keeps time, avoiding a division by zero.
  const float flightTime = direct > 0.0f ? glm::length(targetPos - transit) / direct * time : time;
  // Scheduled before the active check, so on an inactive node nothing moves but the callback is
  // still queued.
  if (OnEnd) DoActionDelay::DelayAction(flightTime, std::move(OnEnd));
  if (!node()->activeInHierarchy()) return;
  if (rewardType == 0)
    StartSequence(FlyThrough(rect, from, transit, targetPos, flightTime));
  else
    StartSequence(FlyPulled(
        rect, from, transit, [targetPos] { return targetPos; }, flightTime));
}

engine::Sequence RewardAnim::FlyThrough(engine::Ref<engine::Transform> rect, engine::Vector3 from,
                                        engine::Vector3 transit, engine::Vector3 target, float flightTime) {
  const auto path =
      InterpolationCalculate::NewtonInterpolation({{from.x, from.y}, {transit.x, transit.y}, {target.x, target.y}});
  float timer = 0.0f;
  while (timer < flightTime && rect) {
    timer += engine::Time::deltaTime();
    // m_CurveToTarget must end at 1 to land on the target; x follows it and path(x) supplies the
    // matching y, while z stays at the start's.
    const float k = m_CurveToTarget.Evaluate(timer / flightTime);
    const float x = from.x + (target.x - from.x) * k;
    rect->SetPosition({x, path(x), from.z});
    co_await engine::WaitNextFrame{};
  }
}

engine::Sequence RewardAnim::FlyPulled(engine::Ref<engine::Transform> rect, engine::Vector3 from,
                                       engine::Vector3 transit, std::function<engine::Vector3()> getTargetPosFunc,
                                       float flightTime) {
  if (!getTargetPosFunc) {
    GameDebug::LogError("getTargetPosFunc == null");
    co_return;
  }
  constexpr float transitShare = 0.3f;
  float pullToTarget = 0.08f;
  float pullToTransit = 0.92f;
  // Covers a first step that already passes 30% of the flight, for example 0.07 s of 0.2 s, where
  // the first phase never sets it.
  engine::Vector3 reached = transit;
  float timer = 0.0f;
  co_await engine::WaitNextFrame{};
  while (timer < flightTime && rect) {
    timer += engine::Time::deltaTime();
    const float a = flightTime > 0.0f ? timer / flightTime : 1.0f;
    const engine::Vector3 target = getTargetPosFunc();
    if (a < transitShare) {
      const float u = a / transitShare;
      const engine::Vector3 q = Lerp(from, transit, m_CurveToTransit.Evaluate(u));
      reached = Lerp(q, target, std::clamp(u * pullToTarget, 0.0f, 1.0f));
      rect->SetPosition(reached);
      pullToTarget *= 1.1f;
    } else {
      const float w = (a - transitShare) / (1.0f - transitShare);
      const engine::Vector3 q = Lerp(reached, target, m_CurveToTarget.Evaluate(w));
      // The offset's weight is 0 when w is 0, so the phase change adds no jump of its own;
      // pullToTransit loses a tenth each frame, which weakens the drift.
      rect->SetPosition(Lerp(q, q + transit - from, std::clamp(w * pullToTransit, 0.0f, 1.0f)));
      pullToTransit *= 0.9f;
    }
    co_await engine::WaitNextFrame{};
  }
}
