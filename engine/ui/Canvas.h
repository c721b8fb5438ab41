#pragma once
// A canvas: the root of a UI tree that the UI system draws into one draw list.
//
// A root canvas (no enabled canvas above it) owns its rectangle: every frame the screen, its
// scaler or its camera moved, the rectangle becomes screen size / scale factor canvas units and
// the node is placed so that one unit covers scaleFactor screen pixels. An overlay canvas sits
// in screen pixels (world = screen); a screen-space-camera canvas sits planeDistance in front of
// its camera, filling the camera's view (without a camera it behaves as an overlay).
//
// A nested canvas takes size, scale and camera from its root. Without overrideSorting it is
// drawn in place, in hierarchy order; with it, it gets a draw list of its own at its own
// sortingOrder.
#include "engine/core/Component.h"
#include "engine/core/Reflection.h"
#include "engine/math/Vector.h"

namespace engine {

class Node;

enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera };
ENGINE_ENUM_NAMES(RenderMode, ScreenSpaceOverlay, ScreenSpaceCamera)

class Canvas : public Component {
  ENGINE_COMPONENT(Canvas, Component)
 public:
  RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
  Ref<Node> worldCamera;  // the node of the camera a screen-space-camera canvas belongs to
  float planeDistance = 100.0f;
  int sortingOrder = 0;
  bool overrideSorting = false;
  // Sprite pixels per unit that make one canvas unit (sliced borders, native sizes).
  float referencePixelsPerUnit = 100.0f;

  // The first enabled canvas on a node, and the nearest one on the node or above it.
  static Canvas* EnabledOn(const Node* node);
  static Canvas* NearestTo(const Node* node);

  bool isRootCanvas() const;
  Canvas* rootCanvas() const;
  // Screen pixels per canvas unit (the root's).
  float scaleFactor() const;
  // The camera the canvas is drawn after, or null for an overlay (the root's).
  Node* drawCamera() const;
  // Maps world points on the canvas to screen pixels (the root's mapping).
  const Matrix4x4& screenFromWorld() const;

  // Brings a root canvas's size and place up to date with the screen, scaler and camera; cheap
  // when nothing moved. The UI system calls it every frame before it draws or hit-tests.
  void UpdateRoot();

  void OnEnable() override;
  void OnDisable() override;

 private:
  float m_scaleFactor = 1.0f;
  Matrix4x4 m_screenFromWorld{1.0f};
  bool m_reportedNoRect = false;
};

}  // namespace engine
