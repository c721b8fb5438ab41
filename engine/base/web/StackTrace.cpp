#include "engine/base/StackTrace.h"

#include <emscripten.h>

#include <vector>

namespace engine {

// The browser's own stack text ("    at name (url:line:col)" lines), already demangled.
std::string CaptureStackTrace(int skip) {
  const int flags = EM_LOG_C_STACK | EM_LOG_DEMANGLE | EM_LOG_NO_PATHS;
  const int size = emscripten_get_callstack(flags, nullptr, 0);
  if (size <= 0) return {};
  std::vector<char> text(static_cast<size_t>(size));
  emscripten_get_callstack(flags, text.data(), size);
  std::string out(text.data());
  // The first line is this function's own frame.
  for (int i = 0; i < 1 + skip; ++i) {
    const auto newline = out.find('\n');
    out.erase(0, newline == std::string::npos ? out.size() : newline + 1);
  }
  return out;
}

}  // namespace engine
