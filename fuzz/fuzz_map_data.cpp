// A level's map record, read the way a level scene reads it; what reads must write back and read
// again to the same record.
#include "FuzzSupport.h"

#include "SingleGame/BattleMapData.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  BattleMapData record;
  if (!BattleMapData::Parse(std::span(data, size), record)) return 0;
  const auto bytes = record.ToBytes();
  BattleMapData again;
  if (!BattleMapData::Parse(bytes, again) || again.ToBytes() != bytes) std::abort();
  return 0;
}
