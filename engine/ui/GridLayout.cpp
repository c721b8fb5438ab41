#include "engine/ui/GridLayout.h"

#include "engine/core/Node.h"
#include "engine/core/ReflectionJson.h"
#include "engine/core/Transform.h"

#include <algorithm>
#include <vector>

namespace engine {

ENGINE_REGISTER_COMPONENT(GridLayout) {
  ENGINE_FIELD(cellSize);
  ENGINE_FIELD(spacing);
  ENGINE_FIELD(columns);
}

void GridLayout::SetLayout() {
  std::vector<RectTransform*> cells;
  for (const auto& child : node()->children())
    if (child->activeSelf())
      if (RectTransform* rt = child->rectTransform()) cells.push_back(rt);
  if (cells.empty()) return;
  const int perRow = std::max(1, columns);
  const int count = static_cast<int>(cells.size());
  // Rounds up, so 5 cells in rows of 3 make (5 + 2) / 3 = 2 rows.
  const int rows = (count + perRow - 1) / perRow;
  const float stepX = cellSize.x + spacing.x;
  const float stepY = cellSize.y + spacing.y;
  const float top = (rows - 1) * stepY * 0.5f;
  for (int i = 0; i < count; ++i) {
    const int row = i / perRow;
    const int inRow = std::min(perRow, count - row * perRow);
    // With 5 cells, 3 a row and a step of 110, the last row holds 2, so left is -55 and its cells
    // sit at -55 and 55.
    const float left = -(inRow - 1) * stepX * 0.5f;
    RectTransform* rt = cells[i];
    const Vector2 centre{0.5f, 0.5f};
    const Vector2 at{left + (i % perRow) * stepX, top - row * stepY};
    // Unchanged cells are left alone: a write marks the rectangle (and what draws it) as changed.
    if (rt->anchorMin() != centre || rt->anchorMax() != centre) rt->SetAnchors(centre, centre);
    if (rt->pivot() != centre) rt->SetPivot(centre);
    if (rt->sizeDelta() != cellSize) rt->SetSizeDelta(cellSize);
    if (rt->anchoredPosition() != at) rt->SetAnchoredPosition(at);
  }
}

void GridLayout::LateUpdate() {
  Component::LateUpdate();
  SetLayout();
}

}  // namespace engine
