#pragma once
// The one way the engine reads JSON text. Files are hostile: nesting is capped before the parser
// or any reader recurses, and bad text is one error line, never an exception.
#include <nlohmann/json.hpp>

#include <string_view>

namespace engine {

// Deeper than this is refused: no asset needs it, and the readers walking the tree recurse.
inline constexpr int kMaxJsonDepth = 256;

// The JSON value in `text`; a discarded value (after one error line naming `what`, such as
// "template 'Pets/Cat'") when the text is not JSON or nests deeper than kMaxJsonDepth.
nlohmann::json ParseJson(std::string_view text, std::string_view what);

}  // namespace engine
