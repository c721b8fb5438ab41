#pragma once
// A selectable that calls its listeners when clicked: pressed and released over it while it is
// interactable.
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace engine {

class Button : public Selectable, public IPointerClickHandler {
  ENGINE_COMPONENT(Button, Selectable)
 public:
  UIEvent<> onClick;

  void OnPointerClick(PointerEventData& e) override;
  // Clicks it as a pointer would (a key standing in for a tap): only while it is active and
  // interactable; true when it clicked.
  bool Press();
};

}  // namespace engine
