#pragma once
// Base of everything a canvas draws: a colour, a material, whether pointers hit it, and a mesh built in its
// rectangle's local space. The UI system asks each drawn graphic for its mesh every frame; the
// graphic builds it again only when something it depends on changed (its settings, its
// rectangle, the canvas scale) and projects it again only when its place on screen or its group
// alpha moved.
#include "engine/core/Component.h"
#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"
#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/render/Material.h"
#include "engine/render/UIDrawList.h"

#include <cstdint>
#include <memory>
#include <utility>

namespace engine {

class Canvas;

// What a mesh depends on beyond the graphic itself.
struct UIMeshContext {
  float scaleFactor = 1.0f;               // screen pixels per canvas unit
  float referencePixelsPerUnit = 100.0f;  // sprite pixels per canvas unit at pixelsPerUnit 100
  friend bool operator==(const UIMeshContext&, const UIMeshContext&) = default;
};

class Graphic : public Component {
  ENGINE_COMPONENT(Graphic, Component)
 public:
  const Color& color() const { return m_color; }
  void SetColor(const Color& c);
  bool raycastTarget() const { return m_raycastTarget; }
  void SetRaycastTarget(bool v) { m_raycastTarget = v; }
  // A second colour multiplying `color`, owned by widgets (tint transitions, toggle marks), so
  // fades of `color` and widget feedback never overwrite each other.
  const Color& crossFadeColor() const { return m_crossFadeColor; }
  void SetCrossFadeColor(const Color& c);
  void SetCrossFadeAlpha(float alpha);

  // The material it draws with: its own when one was set, else the one all UI shares (changing
  // that one changes every graphic that has none of its own).
  const std::shared_ptr<Material>& material() const { return m_material ? m_material : defaultMaterial(); }
  // Null goes back to the shared one. Give a graphic a copy to change it alone.
  void SetMaterial(std::shared_ptr<Material> material) { SetMeshField(m_material, std::move(material)); }
  static const std::shared_ptr<Material>& defaultMaterial();

  RectTransform* rectTransform() const;
  // The nearest enabled canvas on this node or above it; null outside every canvas.
  Canvas* canvas() const;
  // Something the mesh depends on changed; subclasses call it from their setters.
  void SetVerticesDirty() { m_verticesDirty = true; }

  void OnValidate() override { SetVerticesDirty(); }

  // ---- for the UI system -------------------------------------------------------------------
  // Brings the mesh in screen pixels up to date. Returns its version, which is unique to each
  // state of the mesh, so a canvas can tell whether anything it holds changed.
  std::uint64_t UpdateMesh(const Matrix4x4& screenFromLocal, float groupAlpha, const UIMeshContext& ctx);
  const UIDrawList& mesh() const { return m_screenMesh; }
  // False when the mesh as last brought up to date would leave every pixel as it was: no vertices,
  // or all of them wholly transparent under a blending material. Such a graphic (a touch area) is
  // left out of the draw lists and still takes pointers.
  bool drawsPixels() const { return m_drawsPixels; }

 protected:
  // Appends the quads in the rectangle's local space (pivot at the origin).
  virtual void PopulateMesh(UIDrawList& mesh, const RectTransform::Rect& rect, const UIMeshContext& ctx) = 0;
  Color vertexColor() const { return m_color * m_crossFadeColor; }
  // Setters of mesh settings: assign and mark the mesh dirty when the value changes.
  template <class T, class V>
  void SetMeshField(T& field, V&& value) {
    if (field == value) return;
    field = std::forward<V>(value);
    SetVerticesDirty();
  }
  // One quad over an axis-aligned area, corners and texture coordinates from the minimum up.
  static void AddRect(UIDrawList& mesh, const std::shared_ptr<Asset>& texture, const Rect& area, const Vector2& uvMin,
                      const Vector2& uvMax, const Color& color);

 private:
  Color m_color = color::White;
  bool m_raycastTarget = true;
  Color m_crossFadeColor = color::White;
  std::shared_ptr<Material> m_material;

  bool m_verticesDirty = true;
  bool m_reportedNoRect = false;
  RectTransform::Rect m_builtRect{};
  UIMeshContext m_builtContext{};
  Matrix4x4 m_builtMatrix{0.0f};
  float m_builtAlpha = -1.0f;
  bool m_drawsPixels = false;
  UIDrawList m_localMesh, m_screenMesh;
  std::uint64_t m_version = 0;
};

}  // namespace engine
