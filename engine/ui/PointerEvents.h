#pragma once
// Pointer events as the event system delivers them. A component takes an event by also deriving
// from the handler interface; the event system finds it with dynamic_cast. An event goes to the
// first node, from the node hit upwards, that has an enabled handler for it, and to every enabled
// handler on that node.
#include "engine/core/Node.h"
#include "engine/core/Object.h"
#include "engine/math/Vector.h"

namespace engine {

class Graphic;

enum class PointerButton { Left, Right, Middle };

// One thing a pointer position hits, front to back in a list of results.
struct RaycastResult {
  Ref<Node> node;
  Ref<Graphic> graphic;
  int sortingOrder = 0;
  int depth = 0;  // draw position within the canvas's list
  Vector2 screenPosition{0.0f};
};

struct PointerEventData {
  int pointerId = -1;  // the mouse is -1, touches are 0, 1, ...
  Vector2 position{0.0f};
  Vector2 pressPosition{0.0f};
  Vector2 delta{0.0f};        // since the previous event of this pointer
  Ref<Node> pointerEnter;     // the node under the pointer
  Ref<Node> pointerPress;     // the node that took the press
  Ref<Node> rawPointerPress;  // the node the press hit, handler or not
  Ref<Node> pointerDrag;      // the node that takes drags of this press
  RaycastResult pointerCurrentRaycast;
  RaycastResult pointerPressRaycast;
  bool dragging = false;
  bool eligibleForClick = false;
  // A press handler may clear it to have drags start at once (a slider follows the finger from
  // the first pixel).
  bool useDragThreshold = true;
  int clickCount = 0;
  double clickTime = 0.0;  // unscaled time of the last click
  PointerButton button = PointerButton::Left;
};

class IPointerDownHandler {
 public:
  virtual ~IPointerDownHandler() = default;
  virtual void OnPointerDown(PointerEventData& e) = 0;
};

// Goes to the node that took the press, wherever the pointer is released.
class IPointerUpHandler {
 public:
  virtual ~IPointerUpHandler() = default;
  virtual void OnPointerUp(PointerEventData& e) = 0;
};

// Only when released over the same handler that took the press (and no other node took a drag
// of it).
class IPointerClickHandler {
 public:
  virtual ~IPointerClickHandler() = default;
  virtual void OnPointerClick(PointerEventData& e) = 0;
};

class IBeginDragHandler {
 public:
  virtual ~IBeginDragHandler() = default;
  virtual void OnBeginDrag(PointerEventData& e) = 0;
};

class IDragHandler {
 public:
  virtual ~IDragHandler() = default;
  virtual void OnDrag(PointerEventData& e) = 0;
};

class IEndDragHandler {
 public:
  virtual ~IEndDragHandler() = default;
  virtual void OnEndDrag(PointerEventData& e) = 0;
};

// Enter and exit go to every node with a handler between the node under the pointer and the
// first ancestor shared with the previous one.
class IPointerEnterHandler {
 public:
  virtual ~IPointerEnterHandler() = default;
  virtual void OnPointerEnter(PointerEventData& e) = 0;
};

class IPointerExitHandler {
 public:
  virtual ~IPointerExitHandler() = default;
  virtual void OnPointerExit(PointerEventData& e) = 0;
};

}  // namespace engine
