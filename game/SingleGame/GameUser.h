#pragma once
// The player's progress in memory. Every change of coins, diamonds, cards or the reached level
// writes the whole saved record at once; listeners of the counters hear of it afterwards.
#include "SingleGame/LocalUserData.h"
#include "UtilityShared/Multicast.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class GameUser {
 public:
  static inline Multicast<float> onUpdateCoin;
  static inline Multicast<int> onUpdateDiamond;
  static inline Multicast<int> onUpdateCard;
  static inline const std::string LastLoginDayKey = "LastLoginDay_Key";
  static constexpr int maxCardNum = 3;

  virtual ~GameUser() = default;

  std::int64_t id() const { return m_Id; }
  const std::string& name() const { return m_Name; }
  float coin() const { return m_Coin; }
  int diamond() const { return m_Diamond; }
  int card() const { return m_Card; }
  const std::vector<int>& getCardStages() const { return m_GetCardStages; }
  const std::vector<int>& acquiredPrizes() const { return m_AcquiredPrizes; }
  int getPrizeRound() const { return m_GetPrizeRound; }
  void set_getPrizeRound(int v) { m_GetPrizeRound = v; }
  int level() const { return m_Level; }
  const std::optional<std::vector<int>>& acquiredDailyReward() const { return m_AcquiredDailyReward; }
  int loginDays() const { return m_LoginDays; }
  const std::vector<int>& levelStars() const { return m_LevelStars; }

  // The day of the month (1..31) of the last start, in the preference store.
  static int lastLoginDay();
  static void set_lastLoginDay(int day);
  // Today's day of the month; tests replace it to cross a day change.
  static inline std::function<int()> today;

  // Copies the record in (stars padded to `maxLevel`) and counts the login day.
  void Init(const LocalUserData& record, int maxLevel);

  void UpdateCoin(float coin, bool updateRemote);
  void UpdateDiamond(int diamond, bool updateRemote);
  void AddCoin(int num);
  void ReduceCoin(int num);
  void AddDiamond(int num);
  void ReduceDiamond(int num);
  void OnGetCard(int stage, int cardNum);
  void UpdateCard(int num);
  void UpdateLevel(int level);
  // Keeps the better star count; the record is written by the next change, not here.
  void UpdateLevelStar(int level, int star);
  int GetStar(int level) const;
  void UpdateLocalData();
  virtual std::shared_ptr<LocalUserData> GetLocalUserData() const;

 protected:
  virtual void _Init(const LocalUserData& record);

 private:
  // The index of `level` in the star list, or nullopt (after the error line) when it has none.
  std::optional<std::size_t> StarIndex(int level) const;

  std::int64_t m_Id = 0;
  std::string m_Name;
  float m_Coin = 0;
  int m_Diamond = 0;
  int m_Card = 0;
  std::vector<int> m_GetCardStages;
  std::vector<int> m_AcquiredPrizes;
  int m_GetPrizeRound = 0;
  int m_Level = 0;
  std::optional<std::vector<int>> m_AcquiredDailyReward;
  int m_LoginDays = 0;
  std::vector<int> m_LevelStars;
};
