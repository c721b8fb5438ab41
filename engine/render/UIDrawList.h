#pragma once
// What the UI hands the renderer: per canvas, textured coloured triangles in draw order, in screen
// pixels (origin bottom-left, y up). A list with a camera (a canvas in screen-space-camera mode)
// is drawn right after that camera's scene, into the camera's target; a list without one
// (overlay) is drawn over everything at the end of the frame.
#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

struct UIVertex {
  Vector3 position;
  Vector2 uv;
  Color color;
  // Where it lies in its graphic's rectangle, (0, 0) lower-left to (1, 1) upper-right: effects that
  // cross a graphic (the highlight band) follow its shape, not its texture's slices.
  Vector2 area{0.0f};
};

struct UIDrawCommand {
  std::shared_ptr<Asset> texture;  // a Texture2D or a RenderTexture; null: white
  // Shader, tint and shader settings, read when the list is drawn; null: the UI's default look.
  std::shared_ptr<Material> material;
  std::uint32_t firstIndex = 0;
  std::uint32_t indexCount = 0;
};

struct UIDrawList {
  Ref<Node> camera;  // the node of the camera that draws it; null for overlays
  int sortingOrder = 0;
  std::vector<UIVertex> vertices;
  std::vector<std::uint32_t> indices;
  std::vector<UIDrawCommand> commands;

  void Clear() {
    vertices.clear();
    indices.clear();
    commands.clear();
  }
  // Corners in the order bottom-left, top-left, top-right, bottom-right. Consecutive quads with
  // the same texture share one command. Areas and materials are the graphic's to set (Graphic).
  void AddQuad(const std::shared_ptr<Asset>& texture, const Vector3 corners[4], const Vector2 uvs[4],
               const Color& color) {
    auto base = static_cast<std::uint32_t>(vertices.size());
    for (int i = 0; i < 4; ++i) vertices.push_back({corners[i], uvs[i], color});
    for (std::uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) indices.push_back(base + i);
    if (commands.empty() || commands.back().texture != texture)
      commands.push_back({texture, nullptr, static_cast<std::uint32_t>(indices.size() - 6), 0});
    commands.back().indexCount += 6;
  }
};

// The UI's side of the contract: the renderer asks the world's draw source for this frame's lists,
// ordered back to front.
class UIDrawSource : public WorldSystem {
 public:
  SystemOrder order() const override { return SystemOrder::UI; }
  virtual void CollectDrawLists(std::vector<const UIDrawList*>& out) = 0;
};

}  // namespace engine
