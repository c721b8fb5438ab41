/*
 * Breaks a string into lines in one pass over its characters, then drops the lines that don't fit
 * and places the rest. Breaking needs only advances and the width; the vertical position waits
 * until the number of shown lines is known, since middle and lower alignment depend on the block's
 * height. Lines refer to the text by index, and penX runs parallel to it.
 */
#include "engine/ui/TextLayout.h"

#include "engine/ui/Font.h"

#include <algorithm>

namespace engine {

namespace {

// Scripts written without spaces: a line may break before or after any of their characters.
bool IsCJK(char32_t c) {
  return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
         (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x2FFFF);
}

bool IsSpace(char32_t c) { return c == U' ' || c == U'\t' || c == 0x3000; }

// Slack for rounding, so that text measured at a width still fits a rectangle of that width.
constexpr float kFitTolerance = 1e-3f;

}  // namespace

TextLayout LayoutText(Font& font, std::u32string text, const TextLayoutSettings& s, const Rect& area) {
  TextLayout out;
  // Removed before any index is taken, so "\r\n" is a single break and penX matches the stored
  // text.
  std::erase(text, U'\r');
  out.text = std::move(text);
  const std::u32string& t = out.text;
  out.penX.assign(t.size(), 0.0f);
  if (t.empty()) return out;

  const float size = s.fontSize;
  const bool wrap = s.horizontalOverflow == HorizontalWrapMode::Wrap;
  const float maxWidth = area.width + kFitTolerance;
  auto advanceOf = [&](char32_t c) {
    if (c == U'\t') c = U' ';
    return c < 0x20 ? 0.0f : font.Advance(c) * size;
  };

  std::vector<TextLayout::Line> lines;
  // One pass per paragraph. A final '\n' leaves an empty last line: "a\n" gives two lines.
  for (std::size_t paraBegin = 0;;) {
    const std::size_t found = t.find(U'\n', paraBegin);
    const std::size_t paraEnd = found == std::u32string::npos ? t.size() : found;
    std::size_t lineBegin = paraBegin;
    for (bool first = true;; first = false) {
      if (!first)  // a wrapped line does not start with the spaces it broke at
        while (lineBegin < paraEnd && IsSpace(t[lineBegin])) ++lineBegin;
      float x = 0.0f;
      // The latest break: where this line would end and where the next would begin. They differ by
      // one at a space and are equal beside a CJK character.
      std::size_t breakEnd = std::u32string::npos, breakNext = std::u32string::npos;
      std::size_t lineEnd = paraEnd, next = paraEnd;
      bool broke = false;
      for (std::size_t j = lineBegin; j < paraEnd; ++j) {
        const char32_t c = t[j];
        const float adv = advanceOf(c);
        // A character wider than the whole line still takes a line of its own.
        if (wrap && j > lineBegin && !IsSpace(c) && x + adv > maxWidth) {
          const bool atBreak = breakNext != std::u32string::npos;
          lineEnd = atBreak ? breakEnd : j;
          next = atBreak ? breakNext : j;
          broke = true;
          break;
        }
        if (IsSpace(c)) {
          breakEnd = j;
          breakNext = j + 1;
        } else if (IsCJK(c) && j > lineBegin) {
          breakEnd = breakNext = j;
        }
        // Characters carried over to the next line get their position again there: the first b
        // above goes from 40 to 0.
        out.penX[j] = x;
        x += adv;
        if (IsCJK(c)) breakEnd = breakNext = j + 1;
      }
      while (lineEnd > lineBegin && IsSpace(t[lineEnd - 1])) --lineEnd;
      TextLayout::Line line;
      line.begin = lineBegin;
      line.end = lineEnd;
      line.width = lineEnd > lineBegin ? out.penX[lineEnd - 1] + advanceOf(t[lineEnd - 1]) : 0.0f;
      lines.push_back(line);
      if (!broke) break;
      lineBegin = next;
    }
    if (paraEnd == t.size()) break;
    paraBegin = paraEnd + 1;
  }

  const float ascent = font.ascender() * size, descent = -font.descender() * size;
  const float lineAdvance = font.lineHeight() * size * s.lineSpacing;
  auto blockHeight = [&](std::size_t n) {
    return n == 0 ? 0.0f : ascent + descent + static_cast<float>(n - 1) * lineAdvance;
  };
  std::size_t shown = lines.size();
  // With ascent 10, descent 3 and advance 15, three lines need 43 and two need 28, so a height of
  // 40 shows two. Even a single line is dropped when it is too tall.
  if (s.verticalOverflow == VerticalWrapMode::Truncate)
    while (shown > 0 && blockHeight(shown) > area.height + kFitTolerance) --shown;
  lines.resize(shown);
  out.height = blockHeight(shown);

  // Relies on the order of TextAnchor: MiddleRight is 5, which gives row 1 and column 2.
  const int vertical = static_cast<int>(s.alignment) / 3, horizontal = static_cast<int>(s.alignment) % 3;
  const float top = vertical == 0   ? area.yMax()
                    : vertical == 1 ? area.center().y + out.height * 0.5f
                                    : area.y + out.height;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    TextLayout::Line& line = lines[i];
    line.baseline = top - ascent - static_cast<float>(i) * lineAdvance;
    line.x = horizontal == 0   ? area.x
             : horizontal == 1 ? area.x + (area.width - line.width) * 0.5f
                               : area.xMax() - line.width;
    out.width = std::max(out.width, line.width);
  }
  out.lines = std::move(lines);
  return out;
}

}  // namespace engine
