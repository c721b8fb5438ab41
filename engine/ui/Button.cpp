/*
 * Sends pointer clicks and presses made from code through one check, so onClick fires only while
 * active and interactable.
 */
#include "engine/ui/Button.h"

#include "engine/core/ReflectionJson.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(Button) {}

void Button::OnPointerClick(PointerEventData&) { Press(); }

bool Button::Press() {
  if (!isActiveAndEnabled() || !IsInteractable()) return false;
  onClick.Invoke(this, "onClick");
  return true;
}

}  // namespace engine
