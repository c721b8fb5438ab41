#pragma once
// Static helpers for scenes: time and name texts, and turning points about a centre.
#include "engine/math/Vector.h"

#include <string>
#include <string_view>

class SceneFunctions {
 public:
  // Whole seconds as "01:02:05", or from one day on as "1d 01:01:01".
  static std::string TimeToDHMS(double secondsd);
  // Whole seconds as minutes and seconds, minutes not capped: "100:00".
  static std::string TimeToMS(double secondsd);
  // Names of up to 9 characters whole; longer ones cut to 8 characters, plus "..." with
  // showExtend. Characters are UTF-8 code points, so Chinese names are cut between characters.
  static std::string GetShowedName(std::string_view name, bool showExtend);
  // `pos` turned `angle` degrees clockwise about `center`, as seen looking along +z.
  static engine::Vector3 ClockwiseRotateAround(const engine::Vector3& pos, const engine::Vector3& center,
                                               float angle);
};
