#pragma once
// The few standard pieces that the two libraries the game builds with (libstdc++ 12 on the
// desktop, libc++ 13 for the browser) do not share, each in one form both compile: coroutine
// handles, the caller's source location, and shortest round-trip number text.
#include <optional>
#include <string>
#include <string_view>
#if __has_include(<source_location>)
#include <source_location>
#endif

#if __has_include(<coroutine>)
#include <coroutine>
namespace engine::stdc {
using std::coroutine_handle;
using std::suspend_always;
}  // namespace engine::stdc
#else
#include <experimental/coroutine>
namespace engine::stdc {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
}  // namespace engine::stdc
#endif

namespace engine::stdc {

// The place a call was written, taken as a default argument. libc++ 13 has no
// std::source_location; there the compiler's builtins give the file, line and bare function name.
#if __has_include(<source_location>)
using SourceLocation = std::source_location;
#else
struct SourceLocation {
  static constexpr SourceLocation current(const char* file = __builtin_FILE(), int line = __builtin_LINE(),
                                          const char* function = __builtin_FUNCTION()) noexcept {
    return SourceLocation{file, line, function};
  }
  const char* file_name() const noexcept { return m_file; }
  int line() const noexcept { return m_line; }
  const char* function_name() const noexcept { return m_function; }

  const char* m_file = "";
  int m_line = 0;
  const char* m_function = "";
};
#endif

// The shortest text that reads back to the same number, as std::to_chars writes it without a
// format: plain digits or an exponent, whichever is shorter (plain on a tie); "inf", "nan".
std::string ShortestText(float value);
std::string ShortestText(double value);

// The whole text as a number in plain or exponent notation; nothing when any of it is not.
std::optional<double> ParseDouble(std::string_view text);

}  // namespace engine::stdc
