#pragma once
// Rounding and comparison to a number of decimals, in single precision.

class FloatExt {
 public:
  // The integer part (toward zero) of f * 10^round + 0.5, over 10^round: 2.345 to 2 gives 2.35,
  // -1.4 to 0 gives 0.
  static float Round(float f, int round);
  // True when both values give the same integer in Round's computation.
  static bool FloatCompare(float f1, float f2, int round);
  static bool EqualWith(float f1, float f2) { return FloatCompare(f1, f2, 6); }
};
