#pragma once
// The call stack at the caller, one frame a line, function names demangled where the platform
// knows them; the innermost `skip` frames (those of the caller itself) left out.
#include <string>

namespace engine {

std::string CaptureStackTrace(int skip);

}  // namespace engine
