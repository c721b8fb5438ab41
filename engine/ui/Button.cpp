/*
 * Passes a click on to the listeners only while the button is active, enabled and interactable.
 */
#include "engine/ui/Button.h"

#include "engine/core/ReflectionJson.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(Button) {}

void Button::OnPointerClick(PointerEventData&) {
  if (isActiveAndEnabled() && IsInteractable()) onClick.Invoke(this, "onClick");
}

}  // namespace engine
