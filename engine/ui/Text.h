#pragma once
// A UTF-8 text drawn with a font (DejaVu Sans when none is set), laid out in its rectangle by
// TextLayout. Glyphs are rasterised at the size they cover on screen (font size × canvas scale)
// while the layout stays in canvas units, so the same text breaks the same way on every screen.
// The layout is redone only when the text, a layout setting or the rectangle's size changes; a
// colour change or a move only rebuilds or re-projects the quads. Markup is not interpreted.
#include "engine/ui/Font.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/TextLayout.h"

#include <cstdint>
#include <memory>
#include <string>

namespace engine {

class Text : public Graphic {
  ENGINE_COMPONENT(Text, Graphic)
 public:
  const std::string& text() const { return m_text; }
  void SetText(std::string text) { SetLayoutField(m_text, std::move(text)); }
  const std::shared_ptr<Font>& font() const { return m_font; }
  void SetFont(std::shared_ptr<Font> font) { SetLayoutField(m_font, std::move(font)); }
  int fontSize() const { return m_fontSize; }
  void SetFontSize(int size) { SetLayoutField(m_fontSize, size); }
  TextAnchor alignment() const { return m_alignment; }
  void SetAlignment(TextAnchor a) { SetLayoutField(m_alignment, a); }
  float lineSpacing() const { return m_lineSpacing; }
  void SetLineSpacing(float s) { SetLayoutField(m_lineSpacing, s); }
  HorizontalWrapMode horizontalOverflow() const { return m_horizontalOverflow; }
  void SetHorizontalOverflow(HorizontalWrapMode m) { SetLayoutField(m_horizontalOverflow, m); }
  VerticalWrapMode verticalOverflow() const { return m_verticalOverflow; }
  void SetVerticalOverflow(VerticalWrapMode m) { SetLayoutField(m_verticalOverflow, m); }

  // The font drawn with: its own, else the default; null when neither is available.
  Font* resolvedFont() const;
  // Width of the widest line without wrapping; height of all lines wrapped at the current width.
  float preferredWidth() const;
  float preferredHeight() const;

  // The current layout in the rectangle's local space.
  const TextLayout& layout();
  // How many times the text was laid out (diagnostics: steady frames lay out nothing).
  std::uint64_t layoutCount() const { return m_layoutCount; }

  void OnValidate() override;

 protected:
  void PopulateMesh(UIDrawList& mesh, const RectTransform::Rect& rect, const UIMeshContext& ctx) override;

 private:
  template <class T, class V>
  void SetLayoutField(T& field, V&& value) {
    if (field == value) return;
    m_layoutDirty = true;
    SetMeshField(field, std::forward<V>(value));
  }
  TextLayoutSettings settings() const;
  Rect area() const;

  std::shared_ptr<Font> m_font;
  std::string m_text;
  int m_fontSize = 14;
  TextAnchor m_alignment = TextAnchor::UpperLeft;
  float m_lineSpacing = 1.0f;
  HorizontalWrapMode m_horizontalOverflow = HorizontalWrapMode::Wrap;
  VerticalWrapMode m_verticalOverflow = VerticalWrapMode::Truncate;

  TextLayout m_layout;
  Rect m_layoutArea;
  bool m_layoutDirty = true;
  std::uint64_t m_layoutCount = 0;
};

}  // namespace engine
