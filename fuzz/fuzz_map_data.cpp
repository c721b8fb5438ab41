// A level's map record, read as the framework's record and as the runner game's (which adds the
// "bugsColonyPosArr" list); what reads must write back and read again to the same record.
#include "FuzzSupport.h"

#include "RunnerGame/GameBattleMapData.h"
#include "SingleGame/BattleMapData.h"

#include <cstdlib>

namespace {

template <class Record>
void RoundTrip(const std::uint8_t* data, std::size_t size) {
  Record record;
  if (!BattleMapData::Parse(std::span(data, size), record)) return;
  const auto bytes = record.ToBytes();
  Record again;
  if (!BattleMapData::Parse(bytes, again) || again.ToBytes() != bytes) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  RoundTrip<BattleMapData>(data, size);
  RoundTrip<GameBattleMapData>(data, size);
  return 0;
}
