#pragma once
// The game's action state ids on top of the framework's; the same numbers are the signs that ask
// for those states.
#include "SingleGame/ActionStateType.h"

class MActionStateType : public ActionStateType {
 public:
  static constexpr int win = 6;
  static constexpr int fail = 7;
  static constexpr int winPrepare = 8;
  static constexpr int fever = 9;
};
