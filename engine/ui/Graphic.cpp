#include "engine/ui/Graphic.h"

#include "engine/base/Log.h"
#include "engine/core/Node.h"
#include "engine/core/ReflectionJson.h"
#include "engine/render/ShaderCatalog.h"
#include "engine/ui/Canvas.h"

#include <algorithm>

namespace engine {

ENGINE_REGISTER_COMPONENT(Graphic) {
  f("color", &Graphic::m_color)("raycastTarget", &Graphic::m_raycastTarget)("material", &Graphic::m_material);
}

namespace {
// One counter serves all graphics, so no two meshes share a version. It starts at 1, which leaves
// 0 to mean never built.
std::uint64_t NextMeshVersion() {
  static std::uint64_t next = 0;
  return ++next;
}

bool SameRect(const RectTransform::Rect& a, const RectTransform::Rect& b) {
  return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}

// Every UI program multiplies its output alpha by the vertex alpha; a blending one then keeps the
// pixel below where that is 0.
bool DrawsPixels(const UIDrawList& mesh, const Material& material) {
  if (shaders::Find(material.shaderName()).blend == BlendMode::Opaque) return !mesh.vertices.empty();
  return std::any_of(mesh.vertices.begin(), mesh.vertices.end(), [](const UIVertex& v) { return v.color.a != 0.0f; });
}
}  // namespace

void Graphic::SetColor(const Color& c) { SetMeshField(m_color, c); }

void Graphic::SetCrossFadeColor(const Color& c) { SetMeshField(m_crossFadeColor, c); }

void Graphic::SetCrossFadeAlpha(float alpha) {
  Color c = m_crossFadeColor;
  c.a = alpha;
  SetCrossFadeColor(c);
}

void Graphic::AddRect(UIDrawList& mesh, const std::shared_ptr<Asset>& texture, const Rect& area, const Vector2& uvMin,
                      const Vector2& uvMax, const Color& color) {
  // Corners run bottom left, top left, top right, bottom right, and the texture coordinates below
  // must keep that order.
  const Vector3 corners[4] = {{area.x, area.y, 0.0f},
                              {area.x, area.yMax(), 0.0f},
                              {area.xMax(), area.yMax(), 0.0f},
                              {area.xMax(), area.y, 0.0f}};
  const Vector2 uvs[4] = {uvMin, {uvMin.x, uvMax.y}, uvMax, {uvMax.x, uvMin.y}};
  mesh.AddQuad(texture, corners, uvs, color);
}

const std::shared_ptr<Material>& Graphic::defaultMaterial() {
  static const std::shared_ptr<Material> shared = [] {
    auto m = std::make_shared<Material>("UI/Default");
    m->name = "Default UI Material";
    return m;
  }();
  return shared;
}

RectTransform* Graphic::rectTransform() const { return node() ? node()->rectTransform() : nullptr; }

Canvas* Graphic::canvas() const { return node() ? Canvas::NearestTo(node()) : nullptr; }

std::uint64_t Graphic::UpdateMesh(const Matrix4x4& screenFromLocal, float groupAlpha, const UIMeshContext& ctx) {
  RectTransform* rt = rectTransform();
  if (!rt) {
    if (!m_reportedNoRect) {
      m_reportedNoRect = true;
      log::Error("UI graphic " + type().name() + " on '" + node()->Path() + "' needs a RectTransform; it is not drawn");
    }
    if (!m_screenMesh.vertices.empty() || m_version == 0) {
      m_screenMesh.Clear();
      m_drawsPixels = false;
      m_version = NextMeshVersion();
    }
    return m_version;
  }
  const RectTransform::Rect rect = rt->rect();
  const bool rebuild = m_verticesDirty || !SameRect(rect, m_builtRect) || !(ctx == m_builtContext);
  if (rebuild) {
    m_localMesh.Clear();
    PopulateMesh(m_localMesh, rect, ctx);
    for (UIDrawCommand& cmd : m_localMesh.commands) cmd.material = material();
    for (UIVertex& v : m_localMesh.vertices)
      v.area = {rect.width != 0.0f ? (v.position.x - rect.x) / rect.width : 0.0f,
                rect.height != 0.0f ? (v.position.y - rect.y) / rect.height : 0.0f};
    m_verticesDirty = false;
    m_builtRect = rect;
    m_builtContext = ctx;
  }
  if (rebuild || screenFromLocal != m_builtMatrix || groupAlpha != m_builtAlpha) {
    m_screenMesh = m_localMesh;
    for (UIVertex& v : m_screenMesh.vertices) {
      v.position = Vector3(screenFromLocal * Vector4(v.position, 1.0f));
      v.position.z = 0.0f;
      v.color.a *= groupAlpha;
    }
    m_builtMatrix = screenFromLocal;
    m_builtAlpha = groupAlpha;
    m_drawsPixels = DrawsPixels(m_screenMesh, *material());
    m_version = NextMeshVersion();
  }
  return m_version;
}

}  // namespace engine
