#pragma once
// A texture (any, render targets included) drawn over the rectangle through a rectangle of
// texture coordinates; without a texture, a plain coloured rectangle.
#include "engine/math/Rect.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture.h"
#include "engine/ui/Graphic.h"

#include <memory>

namespace engine {

class RawImage : public Graphic {
  ENGINE_COMPONENT(RawImage, Graphic)
 public:
  const std::shared_ptr<Texture2D>& texture() const { return m_texture; }
  void SetTexture(std::shared_ptr<Texture2D> texture) { SetMeshField(m_texture, std::move(texture)); }
  // What a camera draws into; shown instead of texture() while set.
  const std::shared_ptr<RenderTexture>& renderTexture() const { return m_renderTexture; }
  void SetRenderTexture(std::shared_ptr<RenderTexture> texture) { SetMeshField(m_renderTexture, std::move(texture)); }
  const Rect& uvRect() const { return m_uvRect; }
  void SetUVRect(const Rect& r) { SetMeshField(m_uvRect, r); }

 protected:
  void PopulateMesh(UIDrawList& mesh, const RectTransform::Rect& rect, const UIMeshContext& ctx) override;

 private:
  std::shared_ptr<Texture2D> m_texture;
  std::shared_ptr<RenderTexture> m_renderTexture;
  Rect m_uvRect{0.0f, 0.0f, 1.0f, 1.0f};
};

}  // namespace engine
