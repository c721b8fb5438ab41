// The player's saved record, read the way start-up reads it; what reads must write back and read
// again to the same text.
#include "FuzzSupport.h"

#include "RunnerGame/MLocalUserData.h"

#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  MLocalUserData record;
  std::string error;
  if (!LocalUserData::Parse(text, record, error)) return 0;
  const std::string written = record.ToJsonText();
  MLocalUserData again;
  if (!LocalUserData::Parse(written, again, error) || again.ToJsonText() != written) std::abort();
  return 0;
}
