/*
 * Carries the running player's values between the saved record and the screens. Init takes a
 * loaded record in and counts the login day, so it has to run before the other calls have real
 * values to work on. Adding and reducing compute a bounded total and hand it to the matching
 * Update method, which sets the member, saves through UpdateLocalData and then calls the static
 * listeners. Saving builds a fresh LocalUserData from this object and stores it as JSON text.
 */
#include "SingleGame/GameUser.h"

#include "UtilityShared/GameDebug.h"

#include "engine/platform/PreferenceStore.h"

#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <ctime>

namespace {

int LocalDayOfMonth() {
  const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm local{};
  localtime_r(&now, &local);
  return local.tm_mday;
}

}  // namespace

int GameUser::lastLoginDay() { return engine::prefs::Default().GetInt(LastLoginDayKey, 0); }

void GameUser::set_lastLoginDay(int day) { engine::prefs::Default().SetInt(LastLoginDayKey, day); }

void GameUser::Init(const LocalUserData& record, int maxLevel) {
  m_Id = record.id;
  m_Coin = record.coin;
  m_Diamond = record.diamond;
  m_Level = record.level;
  m_Card = record.card;
  m_GetPrizeRound = record.getPrizeRound;
  // A null list in the record leaves the member as it is, which is empty for a new object.
  if (record.acquiredPrizes) m_AcquiredPrizes = *record.acquiredPrizes;
  if (record.acquiredDailyRewared) m_AcquiredDailyReward = *record.acquiredDailyRewared;
  m_LoginDays = record.loginDays;
  m_LevelStars = record.levelStars.value_or(std::vector<int>());
  // The list only grows: 30 saved stars with a maxLevel of 50 gain 20 zeros, while a longer list
  // keeps its extra entries. A negative maxLevel counts as 0 here; cast directly it would become a
  // huge size.
  if (m_LevelStars.size() < static_cast<std::size_t>(std::max(0, maxLevel)))
    m_LevelStars.resize(static_cast<std::size_t>(maxLevel), 0);
  // Derived classes take their own fields here, before the login count below can save the record.
  _Init(record);

  const int day = today ? today() : LocalDayOfMonth();
  // A second start on the same day ends here and saves nothing. The stored day defaults to 0,
  // which no calendar day equals, so the first start counts.
  if (day == lastLoginDay()) return;
  // Only the day of the month is compared: any other day counts one login, however long ago.
  if (m_LoginDays < INT_MAX) ++m_LoginDays;  // a count at the largest int stays there
  set_lastLoginDay(day);
  GameDebug::LogError(fmt::format("登录天数+1:{}", m_LoginDays));
  UpdateLocalData();
}

void GameUser::UpdateCoin(float coin, bool updateRemote) {
  (void)updateRemote;
  GameDebug::Log(fmt::format("金币由{} 更新为：{}", str::Of(m_Coin), str::Of(coin)));
  // The member is set before the save because the save reads the members, not the argument.
  m_Coin = coin;
  UpdateLocalData();
  if (!onUpdateCoin.empty()) onUpdateCoin(m_Coin);
}

void GameUser::UpdateDiamond(int diamond, bool updateRemote) {
  (void)updateRemote;
  m_Diamond = diamond;
  UpdateLocalData();
  if (!onUpdateDiamond.empty()) onUpdateDiamond(m_Diamond);
}

void GameUser::AddCoin(int num) { UpdateCoin(std::max(0.0f, m_Coin + static_cast<float>(num)), false); }

void GameUser::ReduceCoin(int num) {
  GameDebug::Log(
      fmt::format("coin :{} 减去：{} to:{}", str::Of(m_Coin), num, str::Of(m_Coin - static_cast<float>(num))));
  UpdateCoin(std::max(0.0f, m_Coin - static_cast<float>(num)), false);
}

// Widened so that a sum past the int range clamps instead of wrapping.
void GameUser::AddDiamond(int num) {
  UpdateDiamond(static_cast<int>(std::clamp<long long>(static_cast<long long>(num) + m_Diamond, 0, INT32_MAX)), false);
}

void GameUser::ReduceDiamond(int num) {
  // A loss larger than the balance stops at 0: 5 diamonds less 8 leaves 0, not -3.
  UpdateDiamond(static_cast<int>(std::clamp<long long>(static_cast<long long>(m_Diamond) - num, 0, INT32_MAX)), false);
}

void GameUser::OnGetCard(int stage, int cardNum) {
  GameDebug::Log(fmt::format("获得场景：{} 的密码卡", stage));
  m_GetCardStages.push_back(stage);
  // This clamp only guards the int range; UpdateCard applies the real limit, so 2 cards plus 2
  // become 3.
  UpdateCard(static_cast<int>(std::clamp<long long>(static_cast<long long>(m_Card) + cardNum, INT32_MIN, INT32_MAX)));
}

void GameUser::UpdateCard(int num) {
  m_Card = std::clamp(num, 0, maxCardNum);
  UpdateLocalData();
  if (!onUpdateCard.empty()) onUpdateCard(m_Card);
}

void GameUser::UpdateLevel(int level) {
  m_Level = level;
  UpdateLocalData();
}

std::optional<std::size_t> GameUser::StarIndex(int level) const {
  // Levels count from 1 and indices from 0: with 20 entries, level 20 gives index 19, while levels
  // 0 and 21 give none.
  if (level < 1 || static_cast<std::size_t>(level - 1) >= m_LevelStars.size()) {
    GameDebug::LogError(fmt::format("m_LevelStars.Count：{}   level：{}", m_LevelStars.size(), level));
    return std::nullopt;
  }
  return static_cast<std::size_t>(level - 1);
}

void GameUser::UpdateLevelStar(int level, int star) {
  const auto index = StarIndex(level);
  if (index && m_LevelStars[*index] < star) m_LevelStars[*index] = star;
}

int GameUser::GetStar(int level) const {
  const auto index = StarIndex(level);
  return index ? m_LevelStars[*index] : 0;
}

void GameUser::UpdateLocalData() {
  // The call is virtual, so a derived user can supply a record with more keys.
  const std::string text = GetLocalUserData()->ToJsonText();
  engine::prefs::Default().SetString(LocalUserData::LocalUserDataKey, text);
  GameDebug::Log("更新本地数据：" + text);
}

std::shared_ptr<LocalUserData> GameUser::GetLocalUserData() const { return LocalUserData::User2Data(*this); }

void GameUser::_Init(const LocalUserData& record) { (void)record; }
