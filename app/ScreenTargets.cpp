#include "ScreenTargets.h"

#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/ScreenMapping.h"

#include <array>
#include <vector>

namespace ScreenTargets {

std::optional<engine::Vector2> TouchPoint(engine::Node& widget, float sideRoom) {
  engine::EventSystem* events = engine::EventSystem::current();
  engine::RectTransform* rect = widget.rectTransform();
  if (!events || !rect || !widget.activeInHierarchy()) return std::nullopt;
  const engine::RectTransform::Rect r = rect->rect();
  // The middle first, then further out: a finger aims at the middle of what it wants.
  constexpr std::array<float, 5> kAlong{0.5f, 0.35f, 0.65f, 0.2f, 0.8f};
  // Asked every frame by a bot: the hits' storage is kept from call to call.
  static std::vector<engine::RaycastResult> hits;
  for (float fy : kAlong) {
    for (float fx : kAlong) {
      engine::Vector2 p;
      if (!engine::RectLocalToScreen(*rect, {r.x + r.width * fx, r.y + r.height * fy}, p)) return std::nullopt;
      if (p.x < sideRoom || p.x > engine::Screen::width() - sideRoom) continue;
      events->RaycastAll(p, hits);
      if (!hits.empty() && hits.front().node && hits.front().node->IsChildOf(&widget)) return p;
    }
  }
  return std::nullopt;
}

}  // namespace ScreenTargets
