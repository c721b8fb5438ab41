/*
 * Looks up a size limit by a file's extension and compares the file's size on disk with it. Both
 * public functions share one lookup, so the limit reported and the limit enforced are the same.
 */
#include "engine/base/FileLimits.h"

#include "engine/base/Log.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <system_error>

namespace engine::files {
namespace {

struct Family {
  std::uintmax_t maxBytes;
  const char* name;
  std::initializer_list<std::string_view> extensions;
};

// Used for any extension the table lacks, so its own list is never searched.
constexpr Family kData{4 * kMiB, "data files", {}};
const Family kFamilies[] = {
    {16 * kMiB, "scenes", {".prefab", ".scene"}},     {32 * kMiB, "fonts", {".ttf", ".otf"}},
    {64 * kMiB, "models", {".gltf", ".glb", ".bin"}}, {64 * kMiB, "images", {".png", ".jpg", ".jpeg"}},
    {64 * kMiB, "sounds", {".wav", ".ogg"}},
};

// "A.PNG" is looked up as ".png" and gets 64 MiB; a name without an extension matches nothing and
// gets 4 MiB.
const Family& FamilyOf(const std::filesystem::path& file) {
  std::string ext = file.extension().string();
  // The parameter is unsigned because std::tolower is undefined for negative values other than
  // EOF, which a plain char can hold.
  std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return char(std::tolower(c)); });
  for (const Family& family : kFamilies)
    if (std::find(family.extensions.begin(), family.extensions.end(), ext) != family.extensions.end()) return family;
  return kData;
}

}  // namespace

std::uintmax_t MaxBytes(const std::filesystem::path& file) { return FamilyOf(file).maxBytes; }

bool WithinLimit(const std::filesystem::path& file, std::string_view what) {
  std::error_code ec;
  const std::uintmax_t size = std::filesystem::file_size(file, ec);
  // A file whose size cannot be told is left to its reader, which reports what is wrong with it.
  if (ec) return true;
  const Family& family = FamilyOf(file);
  // The limit itself still passes: 4194304 bytes of data are accepted, 4194305 are refused.
  if (size <= family.maxBytes) return true;
  log::Error("refused " + std::string(what) + " (" + file.string() + "): " + std::to_string(size) +
             " bytes, over the " + std::to_string(family.maxBytes / kMiB) + " MiB limit for " + family.name);
  return false;
}

}  // namespace engine::files
