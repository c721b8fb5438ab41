/*
 * Registers the group's fields for reflection and decides whether input may reach a node by
 * walking from it up to the root.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/core/Node.h"
#include "engine/core/ReflectionJson.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(CanvasGroup) {
  f("alpha", &CanvasGroup::alpha)("interactable", &CanvasGroup::interactable)(
      "blocksRaycasts", &CanvasGroup::blocksRaycasts)("ignoreParentGroups", &CanvasGroup::ignoreParentGroups);
}

// Every selectable asks each frame: no list is built.
bool CanvasGroup::AllowsInteraction(const Node* node) {
  for (const Node* n = node; n; n = n->parent())
    for (const auto& c : n->components()) {
      const auto* g = Node::As<CanvasGroup>(c.get());
      if (!g || !g->isActiveAndEnabled()) continue;
      // Tested before ignoreParentGroups, so a group that is non-interactable blocks input even
      // when it ignores its parents.
      if (!g->interactable) return false;
      if (g->ignoreParentGroups) return true;
    }
  return true;
}

}  // namespace engine
