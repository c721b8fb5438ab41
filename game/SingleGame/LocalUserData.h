#pragma once
// The player's saved record: one JSON object stored under "LocalUserData" in the preference store.
// Keys are matched by name; unknown keys are ignored and a missing key reads as 0 (or null for a
// list). A record that cannot be read is never thrown away: its text is kept in a file beside the
// store and a new player's record takes its place.
#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class GameUser;

class LocalUserData {
 public:
  static inline const std::string LocalUserDataKey = "LocalUserData";

  std::int64_t id = 0;
  float coin = 0;
  int diamond = 0;
  int level = 0;
  int card = 0;
  std::optional<std::vector<int>> acquiredPrizes;
  int getPrizeRound = 0;
  int loginDays = 0;
  std::optional<std::vector<int>> acquiredDailyRewared;
  std::optional<std::vector<int>> acquiredMissionReward;
  std::optional<std::vector<int>> levelStars;

  virtual ~LocalUserData() = default;

  // The values of a new player, with `maxLevel` levels of stars.
  virtual void InitTestData(int maxLevel);

  static std::shared_ptr<LocalUserData> User2Data(const GameUser& user);

  // Fills this record from a JSON object; false with the reason in `error` when a known key holds
  // a value of the wrong kind.
  virtual bool ReadJson(const nlohmann::json& j, std::string& error);
  // Every key, derived keys after the base ones.
  virtual nlohmann::ordered_json WriteJson() const;
  std::string ToJsonText() const;

  // Parses `text` into `record`; false with the reason in `error` for text that is not a JSON
  // object or holds a key of the wrong kind.
  static bool Parse(const std::string& text, LocalUserData& record, std::string& error);

  // The stored record, or a new player's record (stored at once) when there is none or the stored
  // text cannot be read; see the file comment.
  template <class Record>
  static std::shared_ptr<Record> LoadStored(int maxLevel) {
    auto record = std::make_shared<Record>();
    if (ReadStored(*record)) return record;
    record = std::make_shared<Record>();
    record->InitTestData(maxLevel);
    StoreNew(*record);
    return record;
  }

 protected:
  void CopyFrom(const GameUser& user);

 private:
  // True when a stored text was read into `record`; an unreadable one is set aside.
  static bool ReadStored(LocalUserData& record);
  static void StoreNew(const LocalUserData& record);
};
