#pragma once
// Line breaking and alignment of a text inside a rectangle: explicit breaks at '\n', word wrap at
// the rectangle's width (between words, and around CJK characters, which need no spaces), then
// the lines placed by the alignment. Everything is in the rectangle's local units.
#include "engine/core/Reflection.h"
#include "engine/math/Rect.h"

#include <cstddef>
#include <string>
#include <vector>

namespace engine {

class Font;

// Vertical × horizontal, in reading order.
enum class TextAnchor {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight
};
ENGINE_ENUM_NAMES(TextAnchor, UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft,
                  LowerCenter, LowerRight)
enum class HorizontalWrapMode { Wrap, Overflow };
ENGINE_ENUM_NAMES(HorizontalWrapMode, Wrap, Overflow)
// Truncate drops the lines that do not fit the rectangle's height, from the last one up.
enum class VerticalWrapMode { Truncate, Overflow };
ENGINE_ENUM_NAMES(VerticalWrapMode, Truncate, Overflow)

struct TextLayoutSettings {
  float fontSize = 14.0f;
  TextAnchor alignment = TextAnchor::UpperLeft;
  float lineSpacing = 1.0f;
  HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
  VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
};

struct TextLayout {
  struct Line {
    std::size_t begin = 0, end = 0;  // code points [begin, end) of `text`, trailing spaces left out
    float x = 0.0f;                  // where the line starts
    float baseline = 0.0f;
    float width = 0.0f;
  };
  std::u32string text;
  std::vector<float> penX;  // per code point: its pen position from the start of its line
  std::vector<Line> lines;  // the lines shown, top to bottom
  float width = 0.0f;       // of the widest line shown
  float height = 0.0f;      // from the first line's ascent to the last line's descent
};

TextLayout LayoutText(Font& font, std::u32string text, const TextLayoutSettings& settings, const Rect& area);

}  // namespace engine
