#pragma once
// RGBA colours: Color holds floats (nominally 0..1, not clamped so HDR and arithmetic work),
// Color32 holds bytes for packed pixel data.
#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

struct Color {
  float r = 0.0f, g = 0.0f, b = 0.0f, a = 0.0f;

  constexpr Color() = default;
  constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}

  friend constexpr Color operator+(const Color& x, const Color& y) {
    return {x.r + y.r, x.g + y.g, x.b + y.b, x.a + y.a};
  }
  friend constexpr Color operator-(const Color& x, const Color& y) {
    return {x.r - y.r, x.g - y.g, x.b - y.b, x.a - y.a};
  }
  friend constexpr Color operator*(const Color& x, const Color& y) {
    return {x.r * y.r, x.g * y.g, x.b * y.b, x.a * y.a};
  }
  friend constexpr Color operator*(const Color& c, float s) { return {c.r * s, c.g * s, c.b * s, c.a * s}; }
  friend constexpr Color operator*(float s, const Color& c) { return c * s; }
  friend constexpr Color operator/(const Color& c, float s) { return {c.r / s, c.g / s, c.b / s, c.a / s}; }
  // Exact; use color::Approximately for computed values.
  friend constexpr bool operator==(const Color&, const Color&) = default;
};

struct Color32 {
  std::uint8_t r = 0, g = 0, b = 0, a = 0;
  friend constexpr bool operator==(const Color32&, const Color32&) = default;
};

namespace color {

inline constexpr Color White{1, 1, 1, 1};
inline constexpr Color Black{0, 0, 0, 1};
inline constexpr Color Clear{0, 0, 0, 0};
inline constexpr Color Red{1, 0, 0, 1};
inline constexpr Color Green{0, 1, 0, 1};
inline constexpr Color Blue{0, 0, 1, 1};
inline constexpr Color Yellow{1, 235.0f / 255.0f, 4.0f / 255.0f, 1};  // warmer than (1, 1, 0)
inline constexpr Color Gray{0.5f, 0.5f, 0.5f, 1};
inline constexpr Color Grey = Gray;

// t clamped to [0, 1].
Color Lerp(const Color& a, const Color& b, float t);
Color LerpUnclamped(const Color& a, const Color& b, float t);
// Every channel within `tolerance` of the other's.
bool Approximately(const Color& a, const Color& b, float tolerance = 1e-5f);

// Channels are clamped to [0, 1] and rounded to the nearest byte.
Color32 ToColor32(const Color& c);
Color ToColor(Color32 c);

// Accepts "#RRGGBB" (alpha 1) and "#RRGGBBAA", either case. Leaves `out` untouched on failure.
bool TryParseHtmlString(std::string_view text, Color& out);
// "#RRGGBB" and "#RRGGBBAA", upper case.
std::string ToHtmlStringRGB(const Color& c);
std::string ToHtmlStringRGBA(const Color& c);

// Hue, saturation and value, each in [0, 1] (hue 0 and 1 are both red).
struct HSV {
  float h = 0.0f, s = 0.0f, v = 0.0f;
};
HSV RGBToHSV(const Color& c);
// Alpha 1.
Color HSVToRGB(const HSV& hsv);

// sRGB transfer curve per channel; alpha is left as is.
Color ToLinear(const Color& gamma);
Color ToGamma(const Color& linear);

}  // namespace color
}  // namespace engine
