#include "engine/ui/RawImage.h"

#include "engine/core/ReflectionJson.h"

namespace engine {

// The uv rectangle is set from code only (fields of type Rect have no template form).
ENGINE_REGISTER_COMPONENT(RawImage) { f("texture", &RawImage::m_texture)("uvRect", &RawImage::m_uvRect); }

void RawImage::PopulateMesh(UIDrawList& mesh, const RectTransform::Rect& r, const UIMeshContext&) {
  AddRect(mesh, m_texture, Rect(r.x, r.y, r.width, r.height), m_uvRect.position(),
          m_uvRect.position() + m_uvRect.size(), vertexColor());
}

}  // namespace engine
