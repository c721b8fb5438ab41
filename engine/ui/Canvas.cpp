/*
 * Keeps each root canvas sized and placed to match the screen or its camera, and answers nested
 * canvases from their root. The UI system, with which a canvas registers while enabled, drives
 * UpdateRoot; the scale factor and screen mapping stored there are what scaleFactor and
 * screenFromWorld return for the whole tree, so they are current only after that call.
 */
#include "engine/ui/Canvas.h"

#include "engine/base/Log.h"
#include "engine/core/Node.h"
#include "engine/core/ReflectionJson.h"
#include "engine/core/Screen.h"
#include "engine/core/World.h"
#include "engine/render/UICameraView.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/UISystem.h"

#include <glm/gtc/matrix_transform.hpp>

namespace engine {

ENGINE_REGISTER_COMPONENT(Canvas) {
  ENGINE_FIELD(renderMode);
  ENGINE_FIELD(worldCamera);
  ENGINE_FIELD(planeDistance);
  ENGINE_FIELD(sortingOrder);
  ENGINE_FIELD(overrideSorting);
  ENGINE_FIELD(referencePixelsPerUnit);
}

namespace {

// The tolerance grows with the largest component of b: 0.0001 around the origin, 0.192 at 1920.
bool Near(const Vector3& a, const Vector3& b) {
  const float tol = 1e-4f * std::max({1.0f, std::fabs(b.x), std::fabs(b.y), std::fabs(b.z)});
  return std::fabs(a.x - b.x) <= tol && std::fabs(a.y - b.y) <= tol && std::fabs(a.z - b.z) <= tol;
}

}  // namespace

// Asked for every node of every canvas every frame: no list is built.
Canvas* Canvas::EnabledOn(const Node* node) {
  for (const auto& c : node->components())
    if (auto* canvas = Node::As<Canvas>(c.get()); canvas && canvas->isActiveAndEnabled()) return canvas;
  return nullptr;
}

Canvas* Canvas::NearestTo(const Node* node) {
  for (const Node* n = node; n; n = n->parent())
    if (Canvas* c = EnabledOn(n)) return c;
  return nullptr;
}

bool Canvas::isRootCanvas() const { return rootCanvas() == this; }

Canvas* Canvas::rootCanvas() const {
  // The walk goes on to the top and keeps the last match, so the outermost enabled canvas wins,
  // not the nearest.
  Canvas* root = const_cast<Canvas*>(this);
  for (Node* n = node() ? node()->parent() : nullptr; n; n = n->parent())
    if (Canvas* c = EnabledOn(n)) root = c;
  return root;
}

float Canvas::scaleFactor() const { return rootCanvas()->m_scaleFactor; }

Node* Canvas::drawCamera() const {
  const Canvas* root = rootCanvas();
  return root->renderMode == RenderMode::ScreenSpaceCamera ? root->worldCamera.get() : nullptr;
}

const Matrix4x4& Canvas::screenFromWorld() const { return rootCanvas()->m_screenFromWorld; }

void Canvas::UpdateRoot() {
  if (!node() || !isRootCanvas()) return;
  RectTransform* rt = node()->rectTransform();
  if (!rt) {
    // This runs every frame, so the error is logged once per canvas.
    if (!m_reportedNoRect) {
      m_reportedNoRect = true;
      log::Error("canvas on '" + node()->Path() + "' needs a RectTransform (create its node as a UI node)");
    }
    return;
  }
  const Vector2 screen(static_cast<float>(std::max(1, Screen::width())),
                       static_cast<float>(std::max(1, Screen::height())));
  const CanvasScaler* scaler = CanvasScaler::EnabledOn(node());
  const float scale = scaler ? scaler->ComputeScaleFactor(screen) : 1.0f;
  m_scaleFactor = scale;
  const Vector2 size = screen / scale;
  const RectTransform::Rect r = rt->rect();
  if (r.width != size.x || r.height != size.y) rt->SetRootSize(size);

  Node* camera = drawCamera();
  Vector3 position;
  Quaternion rotation{1.0f, 0.0f, 0.0f, 0.0f};
  float worldScale = scale;
  if (camera) {
    const Transform* ct = camera->transform();
    rotation = ct->rotation();
    position = ct->position() + ct->forward() * planeDistance;
    // World units per canvas unit: a view 10 units high over a canvas of 1000 gives 0.01. Without
    // a view, one screen pixel stays one world unit.
    if (const auto* view = camera->GetComponent<UICameraView>())
      worldScale = view->ViewHeightAt(planeDistance) / size.y;
  } else {
    // World equals screen here: on 1920x1080 a centred pivot sits at (960, 540).
    position = Vector3(screen * rt->pivot(), 0.0f);
  }
  // Set only when moved: every set invalidates the cached world matrices of the whole tree.
  if (!Near(rt->position(), position)) rt->SetPosition(position);
  // A quaternion and its negation are the same rotation, hence the absolute value.
  if (glm::abs(glm::dot(rt->rotation(), rotation)) < 1.0f - 1e-6f) rt->SetRotation(rotation);
  Vector3 parentScale = rt->parent() ? rt->parent()->lossyScale() : Vector3(1.0f);
  // A flattened parent axis would otherwise divide by zero.
  for (int i = 0; i < 3; ++i)
    if (parentScale[i] == 0.0f) parentScale[i] = 1.0f;
  const Vector3 localScale = Vector3(worldScale) / parentScale;
  if (!Near(rt->localScale(), localScale)) rt->SetLocalScale(localScale);

  if (!camera) {
    m_screenFromWorld = Matrix4x4(1.0f);
  } else {
    // Read again because SetRootSize may have changed it. The rect's lower-left corner becomes
    // pixel (0, 0): with x -400 and scale 2, local -400 maps to 0 and local 0 to 800.
    const RectTransform::Rect rr = rt->rect();
    const Matrix4x4 screenFromCanvas =
        glm::scale(glm::translate(Matrix4x4(1.0f), Vector3(-rr.x * scale, -rr.y * scale, 0.0f)), Vector3(scale));
    m_screenFromWorld = screenFromCanvas * rt->worldToLocalMatrix();
  }
}

void Canvas::OnEnable() { UISystem::Of(world()).Register(this); }

void Canvas::OnDisable() {
  // Looked up with a null check, as the UI system may be absent by now.
  if (auto* ui = world().GetSystem<UISystem>()) ui->Unregister(this);
}

}  // namespace engine
