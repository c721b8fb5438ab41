#include "engine/render/RenderTexture.h"

#include "engine/base/Log.h"
#include "engine/core/JsonText.h"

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
  if (!j.is_object() || !j.value("width", nlohmann::json()).is_number_integer() ||
      !j.value("height", nlohmann::json()).is_number_integer()) {
    log::Error("render texture " + file.string() + " needs integer \"width\" and \"height\"");
    return nullptr;
  }
  return std::make_shared<RenderTexture>(j["width"].get<int>(), j["height"].get<int>());
}

}  // namespace engine
