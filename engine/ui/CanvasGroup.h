#pragma once
// Settings for a whole UI subtree: alpha multiplies the alpha of every graphic below, and the
// subtree can be made non-interactable (its selectables ignore input) or transparent to pointer
// hits. Groups multiply down the tree unless one ignores the groups above it.
#include "engine/core/Component.h"
#include "engine/core/Reflection.h"

namespace engine {

class Node;

class CanvasGroup : public Component {
  ENGINE_COMPONENT(CanvasGroup, Component)
 public:
  float alpha = 1.0f;
  bool interactable = true;
  bool blocksRaycasts = true;
  bool ignoreParentGroups = false;

  // Whether the enabled groups on the node and above it let its selectables take input.
  static bool AllowsInteraction(const Node* node);
};

}  // namespace engine
