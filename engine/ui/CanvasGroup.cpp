/*
 * Decides whether input may reach a node by walking up through its enabled canvas groups until one
 * settles it.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/core/Node.h"
#include "engine/core/ReflectionJson.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(CanvasGroup) {
  ENGINE_FIELD(alpha);
  ENGINE_FIELD(interactable);
  ENGINE_FIELD(blocksRaycasts);
  ENGINE_FIELD(ignoreParentGroups);
}

// Every selectable asks each frame: no list is built.
bool CanvasGroup::AllowsInteraction(const Node* node) {
  for (const Node* n = node; n; n = n->parent())
    for (const auto& c : n->components()) {
      const auto* g = Node::As<CanvasGroup>(c.get());
      if (!g || !g->isActiveAndEnabled()) continue;
      // Tested before ignoreParentGroups, so a group that ignores its parents can still refuse
      // input itself.
      if (!g->interactable) return false;
      if (g->ignoreParentGroups) return true;
    }
  return true;
}

}  // namespace engine
