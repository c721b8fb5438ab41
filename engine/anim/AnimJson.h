#pragma once
// Shared by the importers of animation assets (clips, controllers, overrides): reading a file's
// text, turning it into a JSON object, and turning a value of the wrong type deep inside an asset into one error line
// instead of an exception that would cross into the resource store.
#include "engine/assets/Resources.h"
#include "engine/base/Log.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace engine::animjson {

using Json = nlohmann::json;

// A file's text through T::Parse, for an asset type's Import.
template <class T>
std::shared_ptr<T> ImportText(const std::filesystem::path& file, const std::string& path) {
  auto text = TextAsset::Import(file, path);
  return text ? T::Parse(text->text, path) : nullptr;
}

// The object in `text`; nothing (after an error line starting with `label`) when it is not one.
std::optional<Json> ParseObject(std::string_view text, const std::string& label);

// Runs `build`; a JSON type error inside it is logged against `label` and gives a null result.
template <class Build>
auto Guarded(const std::string& label, Build&& build) -> decltype(build()) {
  try {
    return build();
  } catch (const Json::exception& e) {
    log::Error(label + ": " + e.what());
    return nullptr;
  }
}

// Reads an array of exactly `n` numbers into `out`.
bool ReadNumbers(const Json& j, int n, float* out);

}  // namespace engine::animjson
