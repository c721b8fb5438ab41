#pragma once
// Lays its active children out in rows of `columns` cells, left to right and top to bottom: every
// child takes the cell's size, each row is centred on its own (a short last row sits in the
// middle) and the block of rows is centred in this rectangle. It lays out after all per-frame
// steps, so children that move themselves back (to zero, say) are put in their cell again.
#include "engine/core/Component.h"
#include "engine/core/Reflection.h"
#include "engine/math/Vector.h"

namespace engine {

class GridLayout : public Component {
  ENGINE_COMPONENT(GridLayout, Component)
 public:
  Vector2 cellSize{100.0f, 100.0f};
  Vector2 spacing{0.0f, 0.0f};
  int columns = 1;  // below 1 counts as 1

  void SetLayout();
  void LateUpdate() override;
};

}  // namespace engine
