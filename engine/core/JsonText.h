#pragma once
// The one way the engine reads JSON text. Files are hostile: nesting is capped before the parser
// or any reader recurses, and bad text is one error line, never an exception.
#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string_view>
#include <type_traits>
#include <utility>

namespace engine {

// Deeper than this is refused: no asset needs it, and the readers walking the tree recurse.
inline constexpr int kMaxJsonDepth = 256;

// The JSON value in `text`; a discarded value (after one error line naming `what`, such as
// "template 'Pets/Cat'") when the text is not JSON or nests deeper than kMaxJsonDepth.
nlohmann::json ParseJson(std::string_view text, std::string_view what);
// The same without the log line: the reason ("nests deeper than 256 levels", "is not valid JSON")
// goes to `error`, for readers that report failures in their own words.
nlohmann::json TryParseJson(std::string_view text, std::string& error);

// `j` as a T when it is a number that T can hold: integers in range (a fraction is cut off), floats
// finite and within range; nullopt otherwise. Converting an out-of-range number is undefined
// behaviour, and files are free to write 1e30 where an int belongs.
template <class T>
std::optional<T> JsonNumber(const nlohmann::json& j) {
  static_assert(std::is_arithmetic_v<T> && !std::is_same_v<T, bool>);
  if (j.is_number_unsigned() || j.is_number_integer()) {
    const bool isUnsigned = j.is_number_unsigned();
    if constexpr (std::is_floating_point_v<T>) {
      return static_cast<T>(isUnsigned ? static_cast<double>(j.get<std::uint64_t>())
                                       : static_cast<double>(j.get<std::int64_t>()));
    } else {
      if (isUnsigned) {
        const auto u = j.get<std::uint64_t>();
        return std::in_range<T>(u) ? std::optional<T>(static_cast<T>(u)) : std::nullopt;
      }
      const auto s = j.get<std::int64_t>();
      return std::in_range<T>(s) ? std::optional<T>(static_cast<T>(s)) : std::nullopt;
    }
  }
  if (!j.is_number_float()) return std::nullopt;
  const double d = j.get<double>();
  if (!std::isfinite(d)) return std::nullopt;
  if constexpr (std::is_floating_point_v<T>) {
    if (std::abs(d) > static_cast<double>(std::numeric_limits<T>::max())) return std::nullopt;
    return static_cast<T>(d);
  } else {
    // [min, max + 1) is exact in a double for every integer type: both ends are powers of two.
    const double t = std::trunc(d);
    if (t < static_cast<double>(std::numeric_limits<T>::min()) || t >= std::ldexp(1.0, std::numeric_limits<T>::digits))
      return std::nullopt;
    return static_cast<T>(t);
  }
}

}  // namespace engine
