#pragma once
// The battle screen's main UI as the battle frame sees it.
#include "engine/math/Vector.h"

namespace engine {
class Transform;
}
class NumInfoUi;

class IBattleControllerView {
 public:
  virtual ~IBattleControllerView() = default;
  // Shows the floating number `itemScore` at `itemTransform` and returns the number widget.
  virtual NumInfoUi* AddNumInfo(int itemScore, engine::Transform* itemTransform, engine::Vector3 targetUVPos,
                                bool moveUp, bool follow) = 0;
};
