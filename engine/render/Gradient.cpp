/*
 * Evaluates a gradient by running its colour keys and its alpha keys through the same sampler, so
 * the two lists may differ in length and times.
 */
#include "engine/render/Gradient.h"

#include "engine/core/ReflectionJson.h"

namespace engine {

namespace {
// Keys with `time` and a value read by `value`; `fallback` for an empty list.
template <class Key, class Value, class Read>
Value Sample(const std::vector<Key>& keys, float t, Value fallback, Read value) {
  if (keys.empty()) return fallback;
  if (t <= keys.front().time) return value(keys.front());
  for (std::size_t i = 1; i < keys.size(); ++i) {
    const Key& a = keys[i - 1];
    const Key& b = keys[i];
    if (t <= b.time) {
      float span = b.time - a.time;
      // Keys at 0.2 and 0.6 with t = 0.3 give k = 0.1 / 0.4 = 0.25, a quarter of the way from a to
      // b.
      float k = span > 0.0f ? (t - a.time) / span : 1.0f;
      return value(a) + (value(b) - value(a)) * k;
    }
  }
  return value(keys.back());
}
}  // namespace

void GradientColorKey::Reflect(Fields<GradientColorKey>& f) {
  ENGINE_FIELD(color);
  ENGINE_FIELD(time);
}
void GradientAlphaKey::Reflect(Fields<GradientAlphaKey>& f) {
  ENGINE_FIELD(alpha);
  ENGINE_FIELD(time);
}
void Gradient::Reflect(Fields<Gradient>& f) {
  ENGINE_FIELD(colorKeys);
  ENGINE_FIELD(alphaKeys);
}

Color Gradient::Evaluate(float time) const {
  Color c = Sample(colorKeys, time, color::White, [](const GradientColorKey& k) { return k.color; });
  // Replaces whatever alpha the colour keys carried; only the alpha keys decide it.
  c.a = Sample(alphaKeys, time, 1.0f, [](const GradientAlphaKey& k) { return k.alpha; });
  return c;
}

}  // namespace engine
