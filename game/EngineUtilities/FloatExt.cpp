#include "EngineUtilities/FloatExt.h"

#include <cmath>

namespace {

float Scale(int round) { return static_cast<float>(std::pow(10.0, round)); }
// Kept as a float: an int would overflow for large values at six decimals.
float ScaledWhole(float f, float scale) { return std::trunc(f * scale + 0.5f); }

}  // namespace

float FloatExt::Round(float f, int round) {
  float scale = Scale(round);
  return ScaledWhole(f, scale) / scale;
}

bool FloatExt::FloatCompare(float f1, float f2, int round) {
  float scale = Scale(round);
  return ScaledWhole(f1, scale) == ScaledWhole(f2, scale);
}
