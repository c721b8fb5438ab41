// A language table: one JSON object of key -> text.
#include "FuzzSupport.h"

#include "Common/Localization.h"

#include <map>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::map<std::string, std::string, std::less<>> table;
  Localization::ParseTable(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz table", table);
  return 0;
}
