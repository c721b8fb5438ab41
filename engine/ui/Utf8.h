#pragma once
// UTF-8 to code points for text layout.
#include <string>
#include <string_view>

namespace engine {

// Malformed sequences (stray continuation bytes, truncated or overlong forms, surrogates) each
// become U+FFFD, so broken text still shows where it broke.
std::u32string DecodeUtf8(std::string_view text);

}  // namespace engine
