/*
 * Collects the parts of a cover from its node and switches touch catching on its graphics. The
 * fade tool is added when the node has none, while canvas and raycaster may stay empty, which the
 * setters in the header allow for.
 */
#include "Common/TransitionCover.h"

#include "EngineUtilities/ComponentExt.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

void TransitionCover::FindParts(engine::Node* node) {
  // `true` takes in inactive children, so a hidden cover can be set up as well.
  canvas = node->GetComponentInChildren<engine::Canvas>(true);
  raycaster = node->GetComponentInChildren<engine::GraphicRaycaster>(true);
  tools = GetOrAddComponent<UIAnimTools>(node);
}

void TransitionCover::SetRaycastTargets(engine::Node* node, bool on) {
  for (auto* g : node->GetComponentsInChildren<engine::Image>(true)) g->SetRaycastTarget(on);
  for (auto* g : node->GetComponentsInChildren<engine::Text>(true)) g->SetRaycastTarget(on);
}
