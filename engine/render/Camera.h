#pragma once
// Cameras: what the renderer draws from. A camera looks along its node's +z axis (left-handed,
// y up, x right). Cameras draw in depth order, lowest first, into their target texture or the
// screen; each keeps only the layers in its culling mask.
//
// Coordinate spaces: viewport (0, 0) bottom-left to (1, 1) top-right of the camera's rectangle;
// screen in pixels of the target, origin bottom-left. The z of a viewport or screen point is the
// distance in front of the camera along its forward axis.
#include "engine/core/Component.h"
#include "engine/core/Reflection.h"
#include "engine/math/Color.h"
#include "engine/math/Ray.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/UICameraView.h"

#include <memory>
#include <vector>

namespace engine {

enum class CameraClearFlags {
  Skybox = 1,      // no sky is drawn: the fog colour when fog is on, else the background colour
  SolidColor = 2,  // the background colour
  Depth = 3,       // depth only: draws over what earlier cameras left
  Nothing = 4,
};
ENGINE_ENUM_NAMES(CameraClearFlags, Skybox, SolidColor, Depth, Nothing)

class Camera : public Component, public UICameraView {
  ENGINE_COMPONENT(Camera, Component)
 public:
  bool orthographic = false;
  float fieldOfView = 60.0f;      // vertical, degrees
  float orthographicSize = 5.0f;  // half the view's height in world units
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000.0f;
  float depth = 0.0f;
  int cullingMask = -1;  // bit n keeps layer n
  CameraClearFlags clearFlags = CameraClearFlags::Skybox;
  Color backgroundColor{0.192f, 0.302f, 0.475f, 0.0f};
  Rect rect{0.0f, 0.0f, 1.0f, 1.0f};  // viewport, as fractions of the target
  std::shared_ptr<RenderTexture> targetTexture;

  // The first enabled camera tagged "MainCamera" in the current world, else its first enabled
  // camera; null when there is none.
  static Camera* main();
  // Enabled cameras on active nodes, in tree order (depth first).
  static std::vector<Camera*> allCameras(World& world);

  bool RendersLayer(int layer) const { return (static_cast<unsigned>(cullingMask) >> layer) & 1u; }

  // The target's size in pixels (the screen's without a target texture).
  int targetWidth() const;
  int targetHeight() const;
  // The viewport rectangle in the target's pixels.
  Rect pixelRect() const;
  int pixelWidth() const { return static_cast<int>(pixelRect().width); }
  int pixelHeight() const { return static_cast<int>(pixelRect().height); }
  float aspect() const;

  // World to camera space: the inverse of the node's position and rotation (scale ignored).
  Matrix4x4 worldToCameraMatrix() const;
  Matrix4x4 cameraToWorldMatrix() const;
  // Camera space (+z forward) to GL clip space.
  Matrix4x4 projectionMatrix() const;

  Vector3 WorldToViewportPoint(const Vector3& world) const;
  Vector3 WorldToScreenPoint(const Vector3& world) const;
  Vector3 ViewportToWorldPoint(const Vector3& viewport) const;
  Vector3 ScreenToWorldPoint(const Vector3& screen) const;
  Vector3 ViewportToScreenPoint(const Vector3& viewport) const;
  Vector3 ScreenToViewportPoint(const Vector3& screen) const;
  // From the near plane through the point (orthographic: along the camera's forward axis).
  Ray ViewportPointToRay(const Vector3& viewport) const;
  Ray ScreenPointToRay(const Vector3& screen) const;

  // For canvases placed in front of the camera.
  float ViewHeightAt(float distance) const override;
  float drawDepth() const override { return depth; }
};

}  // namespace engine
