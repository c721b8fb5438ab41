#pragma once
// Small helpers over engine types.
#include "engine/core/Transform.h"

class Extensions {
 public:
  // Puts a UI element at a world position, then forces its anchored z to 10 so it stays in
  // front of the canvas plane.
  static void SetUIPosition(engine::RectTransform* uiTrans, const engine::Vector3& worldPos) {
    if (!uiTrans) return;
    uiTrans->SetPosition(worldPos);
    engine::Vector2 a = uiTrans->anchoredPosition();
    uiTrans->SetAnchoredPosition3D({a.x, a.y, 10.0f});
  }
};
