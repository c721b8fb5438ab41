/*
 * Holds the size of a texture that cameras draw into, and loads that size from a JSON asset. Sizes
 * set from code are raised to at least 1, while sizes read from a file must pass a range check or
 * the import gives null.
 */
#include "engine/render/RenderTexture.h"

#include "engine/base/Log.h"
#include "engine/core/JsonText.h"
#include "engine/render/Texture.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>

namespace engine {

RenderTexture::RenderTexture(int width, int height) : m_width(std::max(1, width)), m_height(std::max(1, height)) {}

void RenderTexture::SetSize(int width, int height) {
  m_width = std::max(1, width);
  m_height = std::max(1, height);
}

const std::vector<std::string>& RenderTexture::Extensions() {
  static const std::vector<std::string> ext{".rendertexture"};
  return ext;
}

std::shared_ptr<RenderTexture> RenderTexture::Import(const std::filesystem::path& file, const std::string& /*path*/) {
  std::ifstream in(file, std::ios::binary);
  auto j = ParseJson(std::string(std::istreambuf_iterator<char>(in), {}), "render texture " + file.string());
  if (j.is_discarded()) return nullptr;
  // Sides are capped like every image the engine reads.
  const auto side = [&](const char* key) -> std::optional<int> {
    // value() throws on anything but an object, hence the test first. A missing key becomes a null
    // value, which the integer test below refuses, as it does 512.0 or "512"; nothing is rounded
    // or converted.
    const auto v = j.is_object() ? j.value(key, nlohmann::json()) : nlohmann::json();
    const auto n = v.is_number_integer() ? JsonNumber<int>(v) : std::nullopt;
    return n && *n >= 1 && *n <= kMaxImageSide ? n : std::nullopt;
  };
  const auto width = side("width"), height = side("height");
  if (!width || !height) {
    log::Error("render texture " + file.string() + " needs integer \"width\" and \"height\" from 1 to " +
               std::to_string(kMaxImageSide));
    return nullptr;
  }
  return std::make_shared<RenderTexture>(*width, *height);
}

}  // namespace engine
