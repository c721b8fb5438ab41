/*
 * Blends and compares colours and converts them between floats, bytes, hex text, HSV and the sRGB
 * curve. Hex text passes through Color32 both ways, so writing it clamps each channel and keeps
 * only eight bits, while the HSV and sRGB conversions stay in floats.
 */
#include "engine/math/Color.h"

#include "engine/math/Vector.h"

#include <algorithm>
#include <cmath>

namespace engine::color {

Color LerpUnclamped(const Color& a, const Color& b, float t) { return a + (b - a) * t; }
Color Lerp(const Color& a, const Color& b, float t) { return LerpUnclamped(a, b, mathf::Clamp01(t)); }

bool Approximately(const Color& a, const Color& b, float tolerance) {
  return std::fabs(a.r - b.r) <= tolerance && std::fabs(a.g - b.g) <= tolerance && std::fabs(a.b - b.b) <= tolerance &&
         std::fabs(a.a - b.a) <= tolerance;
}

namespace {
// Clamping first keeps the result within a byte. 0.5 gives 127.5, which lround takes away from
// zero to 128.
std::uint8_t ToByte(float v) { return static_cast<std::uint8_t>(std::lround(mathf::Clamp01(v) * 255.0f)); }
float FromByte(std::uint8_t v) { return static_cast<float>(v) / 255.0f; }

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::string ToHex(const Color& c, bool withAlpha) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  Color32 b = ToColor32(c);
  std::uint8_t bytes[] = {b.r, b.g, b.b, b.a};
  std::string out = "#";
  for (int i = 0; i < (withAlpha ? 4 : 3); ++i) {
    // High four bits first, then the low four: 200 is 12 * 16 + 8 and prints as C8.
    out += kDigits[bytes[i] >> 4];
    out += kDigits[bytes[i] & 0xF];
  }
  return out;
}

float SrgbToLinear(float c) { return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f); }
// The straight piece near zero also takes negative input, so pow never sees a negative base;
// SrgbToLinear splits its range the same way.
float LinearToSrgb(float c) { return c <= 0.0031308f ? c * 12.92f : 1.055f * std::pow(c, 1.0f / 2.4f) - 0.055f; }
}  // namespace

Color32 ToColor32(const Color& c) { return {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)}; }
Color ToColor(Color32 c) { return {FromByte(c.r), FromByte(c.g), FromByte(c.b), FromByte(c.a)}; }

bool TryParseHtmlString(std::string_view text, Color& out) {
  // Only these two lengths leave whole digit pairs after the '#', which keeps text[i + 1] in range
  // below.
  if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return false;
  std::uint8_t bytes[4] = {0, 0, 0, 255};
  for (std::size_t i = 1; i < text.size(); i += 2) {
    int hi = HexDigit(text[i]), lo = HexDigit(text[i + 1]);
    if (hi < 0 || lo < 0) return false;
    // i runs 1, 3, 5, 7, so i / 2 gives 0 to 3. With six digits the alpha byte stays at 255.
    bytes[i / 2] = static_cast<std::uint8_t>(hi * 16 + lo);
  }
  out = ToColor({bytes[0], bytes[1], bytes[2], bytes[3]});
  return true;
}

std::string ToHtmlStringRGB(const Color& c) { return ToHex(c, false); }
std::string ToHtmlStringRGBA(const Color& c) { return ToHex(c, true); }

HSV RGBToHSV(const Color& c) {
  float max = std::max({c.r, c.g, c.b});
  float min = std::min({c.r, c.g, c.b});
  float delta = max - min;
  HSV out{0.0f, max > 0.0f ? delta / max : 0.0f, max};
  // Greys have no hue, so it stays 0; returning here also avoids dividing by zero.
  if (delta <= 0.0f) return out;
  float h;  // in sixths of a turn
  if (max == c.r)
    h = (c.g - c.b) / delta;
  else if (max == c.g)
    h = 2.0f + (c.b - c.r) / delta;
  else
    h = 4.0f + (c.r - c.g) / delta;
  // Reds leaning to blue come out negative and must wrap: (1, 0, 0.5) gives h = -0.5, which
  // becomes about 0.917.
  out.h = mathf::Repeat(h / 6.0f, 1.0f);
  return out;
}

Color HSVToRGB(const HSV& hsv) {
  float v = hsv.v, s = mathf::Clamp01(hsv.s);
  float h = mathf::Repeat(hsv.h, 1.0f) * 6.0f;
  // Keeps the sector valid should rounding bring h up to 6.
  int sector = std::min(static_cast<int>(h), 5);
  float f = h - static_cast<float>(sector);
  // p is the lowest channel, q falls across the sector and t rises. Hue 1/12 at full s and v gives
  // sector 0 and f = 0.5, so the result is (1, 0.5, 0). v is not clamped, so values above 1 carry
  // through.
  float p = v * (1.0f - s), q = v * (1.0f - s * f), t = v * (1.0f - s * (1.0f - f));
  switch (sector) {
    case 0: return {v, t, p};
    case 1: return {q, v, p};
    case 2: return {p, v, t};
    case 3: return {p, q, v};
    case 4: return {t, p, v};
    default: return {v, p, q};
  }
}

Color ToLinear(const Color& c) { return {SrgbToLinear(c.r), SrgbToLinear(c.g), SrgbToLinear(c.b), c.a}; }
Color ToGamma(const Color& c) { return {LinearToSrgb(c.r), LinearToSrgb(c.g), LinearToSrgb(c.b), c.a}; }

}  // namespace engine::color
