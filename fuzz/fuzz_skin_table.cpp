// The skin table, read the way the skin switcher reads it. Every row must be found again by its
// pair, at or before its own place (the first row of a pair wins).
#include "FuzzSupport.h"

#include "Common/SkinConfigData.h"

#include <cstdlib>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string error;
  auto table = SkinConfigDataCollection::Parse(std::string_view(reinterpret_cast<const char*>(data), size), error);
  if (!table) {
    if (error.empty()) std::abort();
    return 0;
  }
  for (const auto& row : table->dataList) {
    const SkinConfigData* found = table->Find(row.roleId, row.skinIndex);
    if (!found || found > &row || found->roleId != row.roleId || found->skinIndex != row.skinIndex) std::abort();
  }
  return 0;
}
