/*
 * Lays out a string within its rectangle and emits one textured quad per visible glyph. layout()
 * caches the result until a setting or the rectangle changes, and PopulateMesh reads line and pen
 * positions from it. The preferred sizes run separate layouts with relaxed overflow, leaving the
 * cache and its count alone.
 */
#include "engine/ui/Text.h"

#include "engine/core/ReflectionJson.h"
#include "engine/ui/Utf8.h"

#include <algorithm>
#include <cmath>

namespace engine {

ENGINE_REGISTER_COMPONENT(Text) {
  f("font", &Text::m_font);
  f("text", &Text::m_text);
  f("fontSize", &Text::m_fontSize);
  f("alignment", &Text::m_alignment);
  f("lineSpacing", &Text::m_lineSpacing);
  f("horizontalOverflow", &Text::m_horizontalOverflow);
  f("verticalOverflow", &Text::m_verticalOverflow);
}

void Text::OnValidate() {
  // Fields may have been changed without SetLayoutField, so the cached layout can't be relied on.
  m_layoutDirty = true;
  Graphic::OnValidate();
}

Font* Text::resolvedFont() const { return m_font ? m_font.get() : Font::Default().get(); }

TextLayoutSettings Text::settings() const {
  return {static_cast<float>(m_fontSize), m_alignment, m_lineSpacing, m_horizontalOverflow, m_verticalOverflow};
}

Rect Text::area() const {
  const RectTransform* rt = rectTransform();
  const RectTransform::Rect r = rt ? rt->rect() : RectTransform::Rect{};
  return {r.x, r.y, r.width, r.height};
}

float Text::preferredWidth() const {
  Font* font = resolvedFont();
  if (!font) return 0.0f;
  TextLayoutSettings s = settings();
  s.horizontalOverflow = HorizontalWrapMode::Overflow;
  s.verticalOverflow = VerticalWrapMode::Overflow;
  return LayoutText(*font, DecodeUtf8(m_text), s, area()).width;
}

float Text::preferredHeight() const {
  Font* font = resolvedFont();
  if (!font) return 0.0f;
  TextLayoutSettings s = settings();
  // Wrapping stays as set, but lines beyond the current height must count too.
  s.verticalOverflow = VerticalWrapMode::Overflow;
  return LayoutText(*font, DecodeUtf8(m_text), s, area()).height;
}

const TextLayout& Text::layout() {
  const Rect a = area();
  if (m_layoutDirty || !(a == m_layoutArea)) {
    Font* font = resolvedFont();
    m_layout = font ? LayoutText(*font, DecodeUtf8(m_text), settings(), a) : TextLayout{};
    m_layoutArea = a;
    m_layoutDirty = false;
    ++m_layoutCount;
  }
  return m_layout;
}

void Text::PopulateMesh(UIDrawList& mesh, const RectTransform::Rect&, const UIMeshContext& ctx) {
  Font* font = resolvedFont();
  if (!font || m_fontSize <= 0) return;
  const TextLayout& l = layout();
  // Size 14 at scale 1.5 rasterises at 21 pixels, each 14/21 of a unit. The lower bound of 1 keeps
  // the division below valid; above the upper bound glyphs are stretched instead.
  const int pixelSize = std::clamp(static_cast<int>(std::lround(m_fontSize * ctx.scaleFactor)), 1, Font::kMaxPixelSize);
  const float unitsPerPixel = static_cast<float>(m_fontSize) / static_cast<float>(pixelSize);
  const Color color = vertexColor();
  for (const TextLayout::Line& line : l.lines)
    for (std::size_t i = line.begin; i < line.end; ++i) {
      const char32_t c = l.text[i];
      // Spaces and control characters draw nothing; their advance is already in penX.
      if (c <= U' ') continue;
      const Font::Glyph* g = font->GetGlyph(c, pixelSize);
      if (!g || !g->texture) continue;
      const float x = line.x + l.penX[i] + g->left * unitsPerPixel;
      // The glyph's top is measured up from the baseline: at 0.5 units per pixel, a top and height
      // of 20 give a quad from the baseline to 10 units above it.
      const float top = line.baseline + g->top * unitsPerPixel;
      const float h = g->height * unitsPerPixel;
      AddRect(mesh, g->texture, Rect(x, top - h, g->width * unitsPerPixel, h), g->uvMin, g->uvMax, color);
    }
}

}  // namespace engine
