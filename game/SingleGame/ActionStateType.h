#pragma once
// The framework's action state ids; the same numbers are the signs that ask for those states.
// A game's type class derives from it and adds its own.
class ActionStateType {
 public:
  static constexpr int idle = 1;
  static constexpr int run = 2;
  static constexpr int attack = 3;
  static constexpr int byHit = 4;
  static constexpr int die = 5;
};
