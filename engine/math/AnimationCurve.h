#pragma once
// Keyframed curves with cubic Hermite segments. Each key's tangents are slopes (value per unit time);
// an infinite tangent on either side of a segment makes it a step that holds the earlier key's value.
// Outside the keys the curve holds the first or last value.
#include <cstddef>
#include <vector>

namespace engine {

struct Keyframe {
  float time = 0.0f;
  float value = 0.0f;
  float inTangent = 0.0f;
  float outTangent = 0.0f;
};

class AnimationCurve {
 public:
  AnimationCurve() = default;
  // Keys are sorted by time (keys with equal times keep their order).
  explicit AnimationCurve(std::vector<Keyframe> keys);

  // A straight line; tangents are its slope. Equal times give a single key at (t0, v0).
  static AnimationCurve Linear(float t0, float v0, float t1, float v1);
  // Flat tangents at both ends: smoothstep from (t0, v0) to (t1, v1). Equal times give one key.
  static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);
  static AnimationCurve Constant(float t0, float t1, float value);

  // 0 with no keys. Does not allocate.
  float Evaluate(float time) const;
  // Inserts in time order and returns the key's index, or -1 (nothing added) when a key
  // already sits at that time.
  int AddKey(const Keyframe& key);

  const std::vector<Keyframe>& keys() const { return m_keys; }
  // Number of keys.
  std::size_t length() const { return m_keys.size(); }

 private:
  // Every key holds one value with flat (or step) tangents: the curve is that value everywhere.
  void NoteFlat();

  std::vector<Keyframe> m_keys;
  bool m_flat = false;
};

}  // namespace engine
