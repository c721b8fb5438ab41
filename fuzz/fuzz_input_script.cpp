// Input scripts as --replay reads them; whatever parses must write out and read back the same.
#include "FuzzSupport.h"

#include "engine/input/InputScript.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto script = engine::InputScript::Parse(fuzz::Text(data, size), "fuzz");
  if (!script) return 0;
  const auto again = engine::InputScript::Parse(script->ToJson(), "fuzz again");
  if (!again || again->events.size() != script->events.size()) std::abort();
  return 0;
}
