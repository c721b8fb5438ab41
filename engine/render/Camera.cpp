/*
 * Finds the cameras of a world and converts points between world, camera, viewport and screen
 * space. The conversions rest on the node's position and rotation, on the pixel rectangle and on
 * the aspect derived from it. World to screen and screen to world both pass through viewport
 * space, and z stays the distance in front of the camera throughout, so a converted point can be
 * fed back the other way.
 */
#include "engine/render/Camera.h"

#include "engine/core/Node.h"
#include "engine/core/ReflectionJson.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

#include <glm/gtc/matrix_transform.hpp>

namespace engine {

ENGINE_REGISTER_COMPONENT(Camera) {
  ENGINE_FIELD(orthographic);
  ENGINE_FIELD(fieldOfView);
  ENGINE_FIELD(orthographicSize);
  ENGINE_FIELD(nearClipPlane);
  ENGINE_FIELD(farClipPlane);
  ENGINE_FIELD(depth);
  ENGINE_FIELD(cullingMask);
  ENGINE_FIELD(clearFlags);
  ENGINE_FIELD(backgroundColor);
  ENGINE_FIELD(targetTexture);
  ENGINE_FIELD(rect);
}

std::vector<Camera*> Camera::allCameras(World& world) {
  std::vector<Camera*> out;
  for (const auto& root : world.roots())
    for (Camera* c : root->GetComponentsInChildren<Camera>())
      if (c->enabled()) out.push_back(c);
  return out;
}

Camera* Camera::main() {
  World* world = World::currentOrNull();
  if (!world) return nullptr;
  auto cameras = allCameras(*world);
  // The order is the tree's, not `depth`, so of several tagged cameras the first in the tree wins.
  for (Camera* c : cameras)
    if (c->node()->tag() == "MainCamera") return c;
  return cameras.empty() ? nullptr : cameras.front();
}

int Camera::targetWidth() const { return targetTexture ? targetTexture->width() : Screen::width(); }
int Camera::targetHeight() const { return targetTexture ? targetTexture->height() : Screen::height(); }

// Clamps the edges rather than the size: x -0.25 with width 1 spans 0 to 0.75, which is 750 pixels
// of a 1000 pixel target.
Rect Camera::pixelRect() const {
  float x0 = mathf::Clamp01(rect.x), y0 = mathf::Clamp01(rect.y);
  float x1 = mathf::Clamp01(rect.xMax()), y1 = mathf::Clamp01(rect.yMax());
  auto w = static_cast<float>(targetWidth()), h = static_cast<float>(targetHeight());
  return Rect::MinMaxRect(x0 * w, y0 * h, x1 * w, y1 * h);
}

float Camera::aspect() const {
  Rect r = pixelRect();
  // An empty rectangle gives 1, so the projection never divides by a zero height.
  return r.height > 0.0f ? r.width / r.height : 1.0f;
}

Matrix4x4 Camera::cameraToWorldMatrix() const {
  const Transform* t = transform();
  return glm::translate(Matrix4x4(1.0f), t->position()) * glm::mat4_cast(t->rotation());
}

Matrix4x4 Camera::worldToCameraMatrix() const { return glm::inverse(cameraToWorldMatrix()); }

Matrix4x4 Camera::projectionMatrix() const {
  float a = aspect();
  if (orthographic)
    return glm::orthoLH_NO(-orthographicSize * a, orthographicSize * a, -orthographicSize, orthographicSize,
                           nearClipPlane, farClipPlane);
  return glm::perspectiveLH_NO(fieldOfView * mathf::Deg2Rad, a, nearClipPlane, farClipPlane);
}

Vector3 Camera::WorldToViewportPoint(const Vector3& world) const {
  Vector4 view = worldToCameraMatrix() * Vector4(world, 1.0f);
  Vector4 clip = projectionMatrix() * view;
  // In perspective w is 0 for a point level with the camera, and the tiny value avoids dividing by
  // it. Behind the camera w is negative and x and y come out mirrored, so callers must look at the
  // sign of z.
  float w = clip.w != 0.0f ? clip.w : 1e-7f;
  return {(clip.x / w + 1.0f) * 0.5f, (clip.y / w + 1.0f) * 0.5f, view.z};
}

float Camera::ViewHeightAt(float distance) const {
  // At 60 degrees and distance 10 the view is about 11.55 units high; an orthographic view has the
  // same height at any distance.
  return orthographic ? 2.0f * orthographicSize : 2.0f * std::tan(fieldOfView * 0.5f * mathf::Deg2Rad) * distance;
}

// Undoes WorldToViewportPoint without inverting the projection: the view's half size at depth z
// scales x and y, which run from -1 to 1 across it. The near and far planes do not limit z.
Vector3 Camera::ViewportToWorldPoint(const Vector3& viewport) const {
  float halfHeight = ViewHeightAt(viewport.z) * 0.5f;
  float halfWidth = halfHeight * aspect();
  Vector3 view((viewport.x * 2.0f - 1.0f) * halfWidth, (viewport.y * 2.0f - 1.0f) * halfHeight, viewport.z);
  return Vector3(cameraToWorldMatrix() * Vector4(view, 1.0f));
}

Vector3 Camera::ViewportToScreenPoint(const Vector3& viewport) const {
  Rect r = pixelRect();
  return {r.x + viewport.x * r.width, r.y + viewport.y * r.height, viewport.z};
}

Vector3 Camera::ScreenToViewportPoint(const Vector3& screen) const {
  Rect r = pixelRect();
  // Points outside the rectangle are not clamped and give values below 0 or above 1.
  return {r.width > 0.0f ? (screen.x - r.x) / r.width : 0.0f, r.height > 0.0f ? (screen.y - r.y) / r.height : 0.0f,
          screen.z};
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
  return ViewportToScreenPoint(WorldToViewportPoint(world));
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& screen) const {
  return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

// The z passed in is ignored, as the ray starts on the near plane. In perspective the direction is
// the offset from the camera to that start, so nearClipPlane must not be 0.
Ray Camera::ViewportPointToRay(const Vector3& viewport) const {
  Vector3 nearPoint = ViewportToWorldPoint({viewport.x, viewport.y, nearClipPlane});
  Vector3 direction = orthographic ? transform()->forward() : nearPoint - transform()->position();
  return Ray(nearPoint, direction);
}

Ray Camera::ScreenPointToRay(const Vector3& screen) const { return ViewportPointToRay(ScreenToViewportPoint(screen)); }

}  // namespace engine
