#include "engine/ui/RawImage.h"

#include "engine/core/ReflectionJson.h"

namespace engine {

// The uv rectangle is set from code only (fields of type Rect have no template form).
ENGINE_REGISTER_COMPONENT(RawImage) {
  f("texture", &RawImage::m_texture);
  f("renderTexture", &RawImage::m_renderTexture);
  f("uvRect", &RawImage::m_uvRect);
}

void RawImage::PopulateMesh(UIDrawList& mesh, const RectTransform::Rect& r, const UIMeshContext&) {
  const std::shared_ptr<Asset> shown =
      m_renderTexture ? std::shared_ptr<Asset>(m_renderTexture) : std::shared_ptr<Asset>(m_texture);
  AddRect(mesh, shown, Rect(r.x, r.y, r.width, r.height), m_uvRect.position(), m_uvRect.position() + m_uvRect.size(),
          vertexColor());
}

}  // namespace engine
