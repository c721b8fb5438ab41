#pragma once
// Where the game's HUD reports the player's input.
#include "engine/math/Vector.h"

class IMBattleUI {
 public:
  virtual ~IMBattleUI() = default;
  virtual void OnOptMove(engine::Vector2 offset) = 0;
  virtual void OnOptStay(engine::Vector2 pos) = 0;
  virtual void OnOptStop() = 0;
  virtual void OnOptSkill() = 0;
  virtual void OnOptAttack() = 0;
};
