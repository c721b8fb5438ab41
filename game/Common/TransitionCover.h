#pragma once
// What the transition covers share: their canvas, raycaster and fade tool, found or added on
// their node, and the switch that makes their pictures catch touches.
#include "Common/UIAnimTools.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GraphicRaycaster.h"

struct TransitionCover {
  engine::Ref<engine::Canvas> canvas;
  engine::Ref<engine::GraphicRaycaster> raycaster;
  engine::Ref<UIAnimTools> tools;

  void FindParts(engine::Node* node);
  void SetRaycasterEnabled(bool on) {
    if (raycaster) raycaster->SetEnabled(on);
  }
  void SetSortingOrder(int order) {
    if (canvas) canvas->sortingOrder = order;
  }
  // Every image and text under the node.
  static void SetRaycastTargets(engine::Node* node, bool on);
};
