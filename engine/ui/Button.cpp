#include "engine/ui/Button.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(Button, "Button") {}

void Button::OnPointerClick(PointerEventData&) {
  if (isActiveAndEnabled() && IsInteractable()) onClick.Invoke(this, "onClick");
}

}  // namespace engine
