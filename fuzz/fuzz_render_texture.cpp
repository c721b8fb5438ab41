// A render texture file.
#include "FuzzSupport.h"

#include "engine/render/RenderTexture.h"

// Writes each input over the same resource file and imports it; the result is dropped, since only
// the reading matters.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto file = fuzz::Write("Resources/Fuzz.rendertexture", std::span(data, size));
  (void)engine::RenderTexture::Import(file, "Fuzz");
  return 0;
}
