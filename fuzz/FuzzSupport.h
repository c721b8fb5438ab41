#pragma once
// Shared by the fuzz drivers. Every driver gets, before its first input: a silent engine log (a
// fuzzer feeds millions of broken files, each worth an error line), and a scratch folder of its
// own that is the data folder, the user data folder and (below "Resources") the resource store, so
// readers that only take paths can be handed the input as a file.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string_view>

namespace fuzz {

const std::filesystem::path& Scratch();
// The store's root inside the scratch folder.
std::filesystem::path ResourceRoot();

// Writes the bytes to `rel` below the scratch folder (creating its folders) and returns the path.
std::filesystem::path Write(const std::filesystem::path& rel, std::span<const std::uint8_t> bytes);
std::filesystem::path Write(const std::filesystem::path& rel, std::string_view text);

inline std::string_view Text(const std::uint8_t* data, std::size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

}  // namespace fuzz
