#pragma once
// Turns the world's pointer input into UI events. One event system is current per world (the most
// recently enabled one); the UI system hands it each frame's input events in order at the start
// of the frame, right after input is applied, so handlers run before any Update hook.
//
// Per pointer (mouse -1, touches 0, 1, ...; several at once are independent):
//   down  — hit-test, enter/exit, then OnPointerDown to the first down handler on the hit node or
//           above (failing that, the press is taken by the first click handler); the first drag
//           handler above the hit node will take drags of this press;
//   move  — enter/exit; once the pointer has moved pixelDragThreshold pixels from the press
//           (at once when the press handler cleared useDragThreshold): OnBeginDrag, then OnDrag
//           for this and every later move; a drag taken by another node than the press ends the
//           press (OnPointerUp to it, no click);
//   up    — OnPointerUp to the node that took the press, OnPointerClick to it when the pointer is
//           released over that same handler, OnEndDrag when dragging; a finger lifted leaves
//           whatever it was over (exit), the mouse stays where it is.
// A cancel ends the press like an up but never clicks.
#include "engine/core/Component.h"
#include "engine/core/Reflection.h"
#include "engine/input/Input.h"
#include "engine/ui/PointerEvents.h"

#include <map>
#include <memory>
#include <vector>

namespace engine {

class EventSystem : public Component {
  ENGINE_COMPONENT(EventSystem, Component)
 public:
  // The current event system of the current world; null when there is none.
  static EventSystem* current();

  int pixelDragThreshold = 10;

  // Whether the pointer is over a raycast-target graphic (as of its last event).
  bool IsPointerOverGameObject(int pointerId = -1) const;
  // Every raycast-target graphic under a screen point, front to back: canvases by sorting order
  // (overlays in front of camera canvases), then later-drawn graphics first.
  std::vector<RaycastResult> RaycastAll(const Vector2& screenPosition) const;
  // The same into `out` (emptied first), whose storage a caller asking every frame keeps.
  void RaycastAll(const Vector2& screenPosition, std::vector<RaycastResult>& out) const;
  // The state of a pointer seen so far, or null.
  const PointerEventData* pointer(int pointerId) const;

  // Applies pointer events in order (keys are ignored).
  void Process(const std::vector<InputEvent>& events);

  void OnEnable() override;
  void OnDisable() override;

 private:
  struct Pointer {
    PointerEventData data;
    bool held = false;
    Ref<Node> lastPress;
  };

  void Press(int id, const Vector2& position);
  void Move(int id, const Vector2& position);
  void Release(int id, const Vector2& position, bool cancel);
  // Moves the pointer and hit-tests there; returns the node hit, if any.
  Node* Track(PointerEventData& d, const Vector2& position);
  void UpdateHover(PointerEventData& d, Node* entered);

  // Shared so that a handler turning the event system off (which forgets every pointer) cannot
  // pull the state from under the event being delivered.
  std::map<int, std::shared_ptr<Pointer>> m_pointers;
  std::vector<RaycastResult> m_hits;  // scratch of Track
};

}  // namespace engine
