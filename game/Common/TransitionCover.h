#pragma once
// What the transition covers share: their canvas, raycaster and fade tool, found or added on
// their node, and the switch that makes their pictures catch touches.
#include "Common/UIAnimTools.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GraphicRaycaster.h"

struct TransitionCover {
  static void FindParts(engine::Node* node, engine::Ref<engine::Canvas>& canvas,
                        engine::Ref<engine::GraphicRaycaster>& raycaster, engine::Ref<UIAnimTools>& tools);
  // Every image and text under the node.
  static void SetRaycastTargets(engine::Node* node, bool on);
};
