/*
 * Turns pointer flags and interactability into one state and tints the target graphic to match.
 * The pointer handlers only set or clear a flag and then call Update, which works out the state
 * and touches the graphic when it differs from the one last shown. Running Update again also picks
 * up changes to interactable or a canvas group.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/Node.h"
#include "engine/core/ReflectionJson.h"
#include "engine/ui/CanvasGroup.h"

namespace engine {

void ColorBlock::Reflect(Fields<ColorBlock>& f) {
  ENGINE_FIELD(normalColor);
  ENGINE_FIELD(highlightedColor);
  ENGINE_FIELD(pressedColor);
  ENGINE_FIELD(disabledColor);
  ENGINE_FIELD(colorMultiplier);
}

ENGINE_REGISTER_COMPONENT(Selectable) {
  ENGINE_FIELD(interactable);
  ENGINE_FIELD(transition);
  ENGINE_FIELD(colors);
  ENGINE_FIELD(targetGraphic);
}

bool Selectable::IsInteractable() const { return interactable && CanvasGroup::AllowsInteraction(node()); }

Selectable::SelectionState Selectable::currentSelectionState() const {
  // The order of the tests is the priority: a held pointer gives Pressed even after leaving the
  // widget.
  if (!IsInteractable()) return SelectionState::Disabled;
  if (m_pointerDown) return SelectionState::Pressed;
  if (m_pointerInside) return SelectionState::Highlighted;
  return SelectionState::Normal;
}

void Selectable::OnPointerDown(PointerEventData&) {
  if (IsInteractable()) m_pointerDown = true;
  Update();
}

void Selectable::OnPointerUp(PointerEventData&) {
  // Cleared without asking IsInteractable, so a widget disabled during a press doesn't return as
  // Pressed.
  m_pointerDown = false;
  Update();
}

void Selectable::OnPointerEnter(PointerEventData&) {
  m_pointerInside = true;
  Update();
}

void Selectable::OnPointerExit(PointerEventData&) {
  m_pointerInside = false;
  Update();
}

void Selectable::Awake() {
  if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
}

void Selectable::OnEnable() {
  // OnDisable left the white tint on the graphic, so the next Update must apply a tint even if the
  // state equals m_shownState.
  m_stateShown = false;
  Update();
}

void Selectable::OnDisable() {
  m_pointerDown = m_pointerInside = false;
  m_stateShown = false;
  ApplyTint(color::White);
}

void Selectable::Update() {
  const SelectionState state = currentSelectionState();
  if (m_stateShown && state == m_shownState) return;
  m_shownState = state;
  m_stateShown = true;
  switch (state) {
    case SelectionState::Normal: ApplyTint(colors.normalColor); break;
    case SelectionState::Highlighted: ApplyTint(colors.highlightedColor); break;
    case SelectionState::Pressed: ApplyTint(colors.pressedColor); break;
    case SelectionState::Disabled: ApplyTint(colors.disabledColor); break;
  }
}

void Selectable::ApplyTint(const Color& tint) {
  if (transition != Transition::ColorTint || !targetGraphic) return;
  targetGraphic->SetCrossFadeColor(tint * colors.colorMultiplier);
}

}  // namespace engine
