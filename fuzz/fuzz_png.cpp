// Image bytes as a texture file holds them.
#include "FuzzSupport.h"

#include "engine/render/Texture.h"

#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  (void)engine::Texture2D::DecodePNG(std::vector<std::uint8_t>(data, data + size), "fuzz.png");
  return 0;
}
