#pragma once
// Base of the interactive widgets. It follows the pointers over it (highlighted, pressed) and,
// with the colour-tint transition, tints its target graphic by the state it is in. A selectable
// takes input only while it is interactable itself and every canvas group above it allows it;
// a non-interactable one still receives pointer hits (its graphic still blocks what is behind)
// but does nothing with them.
#include "engine/core/Component.h"
#include "engine/core/Reflection.h"
#include "engine/math/Color.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEvents.h"

namespace engine {

enum class Transition { None, ColorTint };
ENGINE_ENUM_NAMES(Transition, None, ColorTint)

struct ColorBlock {
  Color normalColor = color::White;
  Color highlightedColor{0.9607843f, 0.9607843f, 0.9607843f, 1.0f};
  Color pressedColor{0.7843137f, 0.7843137f, 0.7843137f, 1.0f};
  Color disabledColor{0.7843137f, 0.7843137f, 0.7843137f, 0.5019608f};
  float colorMultiplier = 1.0f;
  static void Reflect(Fields<ColorBlock>& f);
};

class Selectable : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler {
  ENGINE_COMPONENT(Selectable, Component)
 public:
  enum class SelectionState { Normal, Highlighted, Pressed, Disabled };

  bool interactable = true;
  Transition transition = Transition::ColorTint;
  ColorBlock colors;
  Ref<Graphic> targetGraphic;  // the graphic on the same node when not set

  // Interactable itself and allowed by the canvas groups above.
  bool IsInteractable() const;
  SelectionState currentSelectionState() const;

  void OnPointerDown(PointerEventData& e) override;
  void OnPointerUp(PointerEventData& e) override;
  void OnPointerEnter(PointerEventData& e) override;
  void OnPointerExit(PointerEventData& e) override;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  // Applies the state's tint when it changed (interactable and groups may change at any time).
  void Update() override;

 private:
  void ApplyTint(const Color& tint);

  bool m_pointerInside = false;
  bool m_pointerDown = false;
  SelectionState m_shownState = SelectionState::Normal;
  bool m_stateShown = false;
};

}  // namespace engine
