#include "engine/ui/CanvasGroup.h"

#include "engine/core/Node.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(CanvasGroup, "CanvasGroup") {
  f("alpha", &CanvasGroup::alpha)("interactable", &CanvasGroup::interactable)(
      "blocksRaycasts", &CanvasGroup::blocksRaycasts)("ignoreParentGroups", &CanvasGroup::ignoreParentGroups);
}

CanvasGroup::CanvasGroup() { SetReceivesFrameHooks(false); }

// Every selectable asks each frame: the registered type answers without GetComponents' allocation
// and dynamic_cast.
bool CanvasGroup::AllowsInteraction(const Node* node) {
  for (const Node* n = node; n; n = n->parent())
    for (const auto& c : n->components()) {
      if (!c->type().IsA(StaticType()) || !c->isActiveAndEnabled()) continue;
      const auto* g = static_cast<const CanvasGroup*>(c.get());
      if (!g->interactable) return false;
      if (g->ignoreParentGroups) return true;
    }
  return true;
}

}  // namespace engine
