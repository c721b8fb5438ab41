#pragma once
// A model file in the store's "Models" folder, imported and built into a world.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace fuzz {

void ImportModel(std::string_view fileName, std::span<const std::uint8_t> bytes);

}  // namespace fuzz
