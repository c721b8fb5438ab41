/*
 * Evaluates keyframed curves by finding the two keys around a time and blending them with cubic
 * Hermite weights. The constructor and AddKey both keep the keys sorted by time, which the binary
 * searches need, and both refresh m_flat, which lets Evaluate skip the search for a curve that
 * holds one value. The factories build through the constructor, so they follow the same rules.
 */
#include "engine/math/AnimationCurve.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace engine {

namespace {
bool EarlierTime(const Keyframe& a, const Keyframe& b) { return a.time < b.time; }
}  // namespace

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : m_keys(std::move(keys)) {
  std::stable_sort(m_keys.begin(), m_keys.end(), EarlierTime);
  NoteFlat();
}

void AnimationCurve::NoteFlat() {
  // An infinite tangent makes a step, which cannot leave the shared value; a finite slope other
  // than 0 would bend the curve between equal keys.
  auto still = [](float tangent) { return tangent == 0.0f || std::isinf(tangent); };
  m_flat = !m_keys.empty() && std::all_of(m_keys.begin(), m_keys.end(), [&](const Keyframe& k) {
    return k.value == m_keys.front().value && still(k.inTangent) && still(k.outTangent);
  });
}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
  // Equal times would divide by zero in the slope.
  if (t0 == t1) return AnimationCurve({Keyframe{t0, v0}});
  float slope = (v1 - v0) / (t1 - t0);
  return AnimationCurve({Keyframe{t0, v0, 0.0f, slope}, Keyframe{t1, v1, slope, 0.0f}});
}

AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1) {
  if (t0 == t1) return AnimationCurve({Keyframe{t0, v0}});
  return AnimationCurve({Keyframe{t0, v0}, Keyframe{t1, v1}});
}

AnimationCurve AnimationCurve::Constant(float t0, float t1, float value) { return Linear(t0, value, t1, value); }

float AnimationCurve::Evaluate(float time) const {
  if (m_keys.empty()) return 0.0f;
  const Keyframe& first = m_keys.front();
  if (m_flat) return first.value;
  const Keyframe& last = m_keys.back();
  if (!(time > first.time)) return first.value;  // also catches NaN
  if (time >= last.time) return last.value;

  // First key after `time`; the segment starts at the key before it, so dt > 0.
  auto next =
      std::upper_bound(m_keys.begin(), m_keys.end(), time, [](float t, const Keyframe& k) { return t < k.time; });
  // The early returns leave `time` strictly between the first and last key, so `next` is neither
  // begin() nor end().
  const Keyframe& k0 = *(next - 1);
  const Keyframe& k1 = *next;
  if (std::isinf(k0.outTangent) || std::isinf(k1.inTangent)) return k0.value;

  float dt = k1.time - k0.time;
  float s = (time - k0.time) / dt;
  float s2 = s * s, s3 = s2 * s;
  // Weights for the two values and two tangents. At s = 0.5 they are 0.5, 0.125, 0.5 and -0.125,
  // so flat tangents give the midpoint of the values.
  float h00 = 2.0f * s3 - 3.0f * s2 + 1.0f;
  float h10 = s3 - 2.0f * s2 + s;
  float h01 = -2.0f * s3 + 3.0f * s2;
  float h11 = s3 - s2;
  // Tangents are slopes per unit of time, while s runs from 0 to 1, hence the factor dt.
  return h00 * k0.value + h10 * k0.outTangent * dt + h01 * k1.value + h11 * k1.inTangent * dt;
}

int AnimationCurve::AddKey(const Keyframe& key) {
  // Finds the first key not earlier than the new one, so a key with the same time can only sit
  // here.
  auto at = std::lower_bound(m_keys.begin(), m_keys.end(), key, EarlierTime);
  if (at != m_keys.end() && at->time == key.time) return -1;
  auto index = at - m_keys.begin();  // before inserting, which may reallocate
  m_keys.insert(at, key);
  NoteFlat();
  return static_cast<int>(index);
}

}  // namespace engine
