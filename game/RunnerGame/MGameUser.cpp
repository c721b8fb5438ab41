/*
 * Carries the role id between the live user and its saved record, in addition to the base
 * progress.
 */
#include "RunnerGame/MGameUser.h"

#include "RunnerGame/MLocalUserData.h"
#include "UtilityShared/GameDebug.h"
#include "UtilityShared/TypeName.h"

#include <fmt/format.h>

std::shared_ptr<LocalUserData> MGameUser::GetLocalUserData() const { return MLocalUserData::User2Data(*this); }

void MGameUser::_Init(const LocalUserData& record) {
  GameUser::_Init(record);
  // The base part is already loaded here, so a record of another class costs only the role id,
  // which keeps its previous value.
  const auto* data = dynamic_cast<const MLocalUserData*>(&record);
  if (!data) {
    GameDebug::LogError("MGameUser needs an MLocalUserData record, got " + TypeName::Of(record));
    return;
  }
  GameDebug::LogError(fmt::format("cur Role Id:{}", data->curRoleId));
  m_CurRoleId = data->curRoleId;
}
