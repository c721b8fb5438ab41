/*
 * Formats the battle records as single-line text for people to read; a player's line leaves out
 * the name.
 */
#include "SingleGame/BattleData.h"

#include "UtilityShared/GameDebug.h"

#include <fmt/format.h>

std::string BattlePlayerData::ToString() const { return fmt::format("Id:{0}  roleId:{1}", playerId, roleId); }

std::string BattleData::ToString() const {
  return fmt::format("level:{0}  mapId:{1}  players:{2}", level, mapId,
                     players ? GameDebug::GetListStr(*players) : std::string());
}
