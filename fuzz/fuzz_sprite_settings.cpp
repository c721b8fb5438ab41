// The settings file beside a sprite's image ("<name>.sprite.json"), over a small valid PNG.
#include "FuzzSupport.h"

#include "engine/render/Texture.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const std::filesystem::path image = [] {
    const auto file = fuzz::ResourceRoot() / "Sprite.png";
    engine::Texture2D(4, 4).EncodeToPNG(file);
    engine::resources::Store().Reindex();
    return file;
  }();
  fuzz::Write("Resources/Sprite.sprite.json", std::span(data, size));
  if (auto sprite = engine::Sprite::Import(image, "Sprite")) {
    (void)sprite->uvMin();
    (void)sprite->uvMax();
  }
  return 0;
}
