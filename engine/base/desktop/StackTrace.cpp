/*
 * Collects at most 48 stack addresses, turns them into text and replaces each line whose function
 * name can be demangled.
 */
#include "engine/base/StackTrace.h"

#include <cxxabi.h>
#include <execinfo.h>

#include <cstdlib>
#include <memory>

namespace engine {

std::string CaptureStackTrace(int skip) {
  void* frames[48];
  const int n = backtrace(frames, 48);
  // The pointers and their strings share one malloc block, so a single free releases them all.
  std::unique_ptr<char*, decltype(&std::free)> symbols(backtrace_symbols(frames, n), &std::free);
  std::string out;
  if (!symbols) return out;
  // Frame 0 is this function.
  for (int i = 1 + skip; i < n; ++i) {
    std::string line = symbols.get()[i];
    // "module(mangled+0x1f) [0x...]": demangle the function name when there is one.
    auto open = line.find('('), plus = line.find('+', open == std::string::npos ? 0 : open);
    // An empty name, as in "module(+0x1f)", leaves the line as it came.
    if (open != std::string::npos && plus != std::string::npos && plus > open + 1) {
      std::string mangled = line.substr(open + 1, plus - open - 1);
      int status = 0;
      std::unique_ptr<char, decltype(&std::free)> dem(abi::__cxa_demangle(mangled.c_str(), nullptr, nullptr, &status),
                                                      &std::free);
      // A plain C name fails to demangle and also keeps its raw line.
      if (status == 0 && dem) line = "  at " + std::string(dem.get());
    }
    out += line;
    out += '\n';
  }
  return out;
}

}  // namespace engine
