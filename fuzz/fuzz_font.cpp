// A font file, then its metrics and a few glyphs rasterised at the two sizes of the seed font's
// embedded strikes (other fonts draw their outlines there).
#include "FuzzSupport.h"

#include "engine/ui/Font.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto file = fuzz::Write("Fuzz.ttf", std::span(data, size));
  auto font = engine::Font::FromFile(file);
  if (!font) return 0;
  (void)font->ascender();
  (void)font->descender();
  (void)font->lineHeight();
  for (char32_t c : {U'A', U'g', U' ', U'\u00e9', U'\u2603'}) {
    (void)font->Advance(c);
    for (int pixelSize : {16, 20}) (void)font->GetGlyph(c, pixelSize);
  }
  return 0;
}
