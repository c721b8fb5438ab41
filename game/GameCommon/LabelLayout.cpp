#include "GameCommon/LabelLayout.h"

#include <algorithm>

namespace LabelLayout {
namespace {

// Rounds of moves before a crowd too large for its room is left as it is; a handful of labels
// settles in a few.
constexpr int kRounds = 32;
// Closer than the gap by less than this is apart: what is left of a move after rounding.
constexpr float kSlack = 0.01f;

void Keep(engine::Rect& r, const Area& area) {
  r.y = std::min(r.y, area.ceiling - r.height);
  r.x = std::clamp(r.x, area.left, std::max(area.left, area.right - r.width));
}

}  // namespace

std::vector<engine::Rect> Place(const std::vector<engine::Rect>& wanted, const Area& area) {
  std::vector<engine::Rect> placed = wanted;
  for (auto& r : placed) Keep(r, area);
  for (int round = 0; round < kRounds; ++round) {
    bool moved = false;
    for (std::size_t i = 0; i < placed.size(); ++i) {
      for (std::size_t j = i + 1; j < placed.size(); ++j) {
        engine::Rect& a = placed[i];
        engine::Rect& b = placed[j];
        // How far they would have to move apart, with the gap between them, along each axis.
        const float dx = std::min(a.xMax(), b.xMax()) - std::max(a.x, b.x) + area.gap;
        const float dy = std::min(a.yMax(), b.yMax()) - std::max(a.y, b.y) + area.gap;
        if (dx <= kSlack || dy <= kSlack) continue;
        if (dx <= dy) {
          engine::Rect& left = a.center().x <= b.center().x ? a : b;
          engine::Rect& right = &left == &a ? b : a;
          left.x -= dx / 2;
          right.x += dx / 2;
        } else {
          engine::Rect& upper = a.center().y >= b.center().y ? a : b;
          engine::Rect& lower = &upper == &a ? b : a;
          const float up = std::clamp(area.ceiling - upper.yMax(), 0.0f, dy);
          upper.y += up;
          lower.y -= dy - up;
        }
        Keep(a, area);
        Keep(b, area);
        moved = true;
      }
    }
    if (!moved) break;
  }
  return placed;
}

}  // namespace LabelLayout
