#pragma once
// The largest file of each family the engine reads. Readers build whole files in memory and
// parsers multiply that many times over, so a file over its family's limit is refused, with one
// error line, before a byte of it is read.
// The families (data, scenes, fonts, models, images, sounds) and their limits, from 4 MiB for
// tables and records to 64 MiB for media, stand in one table in FileLimits.cpp.
#include <cstdint>
#include <filesystem>
#include <string_view>

namespace engine::files {

inline constexpr std::uintmax_t kMiB = std::uintmax_t(1) << 20;

// The limit for `file`, chosen by its extension (case does not matter).
std::uintmax_t MaxBytes(const std::filesystem::path& file);

// True when `file` is a file within its family's limit. Otherwise one error line naming `what`
// (the caller's name for the file, e.g. its resource path) and false.
bool WithinLimit(const std::filesystem::path& file, std::string_view what);

}  // namespace engine::files
