/*
 * Converts the saved record to and from JSON and keeps it in the preference store. Loading runs
 * from LoadStored through ReadStored and Parse to ReadJson; when that fails, LoadStored fills a
 * new record with InitTestData and stores it. Saving goes the other way: User2Data copies a
 * GameUser and ToJsonText writes the result as text. Errors travel up as a false result with the
 * reason in a string.
 */
#include "SingleGame/LocalUserData.h"

#include "SingleGame/GameUser.h"
#include "UtilityShared/GameDebug.h"

#include "engine/base/Paths.h"
#include "engine/core/JsonText.h"
#include "engine/platform/PreferenceStore.h"

#include <chrono>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <system_error>

namespace {

// A missing key keeps the field's zero value; a present one must hold the field's kind.
template <class T>
bool ReadNumber(const nlohmann::json& j, const char* key, T& v, std::string& error) {
  auto it = j.find(key);
  if (it == j.end()) return true;
  auto n = engine::JsonNumber<T>(*it);
  // Integer fields also refuse numbers written as fractions: 3.0 is an error for "level", while
  // "coin" skips this test.
  if (!n || (std::is_integral_v<T> && !it->is_number_integer() && !it->is_number_unsigned())) {
    error = std::string("\"") + key + "\" is not " + (std::is_integral_v<T> ? "an integer" : "a number");
    return false;
  }
  v = *n;
  return true;
}

bool ReadList(const nlohmann::json& j, const char* key, std::optional<std::vector<int>>& v, std::string& error) {
  auto it = j.find(key);
  // Null counts as missing, so the field keeps its value.
  if (it == j.end() || it->is_null()) return true;
  if (!it->is_array()) {
    error = std::string("\"") + key + "\" is not a list";
    return false;
  }
  // Elements gather in a local list first, so a bad one leaves the field untouched.
  std::vector<int> list;
  list.reserve(it->size());
  for (const auto& e : *it) {
    auto n = engine::JsonNumber<int>(e);
    if (!n || !(e.is_number_integer() || e.is_number_unsigned())) {
      error = std::string("\"") + key + "\" holds something other than integers";
      return false;
    }
    list.push_back(*n);
  }
  v = std::move(list);
  return true;
}

// No list is written as null and an empty list as [], so ReadList can tell them apart when the
// text is read back.
nlohmann::ordered_json ListJson(const std::optional<std::vector<int>>& list) {
  return list ? nlohmann::ordered_json(*list) : nlohmann::ordered_json(nullptr);
}

std::string TimeStamp() {
  const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm local{};
  localtime_r(&now, &local);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
  return stamp;
}

// Writes the unreadable text to a new file in the data folder; the path, or empty when it could
// not be written.
std::filesystem::path KeepAside(const std::string& text) {
  // Errors from the folder calls are not checked here; a folder that could not be made shows up
  // when the file fails to open.
  std::error_code ec;
  const auto folder = engine::paths::UserDataDir();
  std::filesystem::create_directories(folder, ec);
  const std::string stem = "LocalUserData.unreadable-" + TimeStamp();
  auto file = folder / (stem + ".json");
  // A second file within the same second gets "-2", then "-3", so an earlier kept record is not
  // overwritten.
  for (int n = 2; std::filesystem::exists(file, ec); ++n) file = folder / (stem + "-" + std::to_string(n) + ".json");
  std::ofstream out(file, std::ios::binary);
  out << text;
  // Closing flushes the buffer, so a write that fails only at the end, as on a full disk, is seen
  // by the test below.
  out.close();
  return out ? file : std::filesystem::path();
}

}  // namespace

// The lists start empty rather than null, and the first level is already reached.
void LocalUserData::InitTestData(int maxLevel) {
  id = 1;
  level = 1;
  acquiredPrizes = std::vector<int>();
  acquiredDailyRewared = std::vector<int>();
  levelStars = std::vector<int>(static_cast<std::size_t>(std::max(0, maxLevel)), 0);
}

std::shared_ptr<LocalUserData> LocalUserData::User2Data(const GameUser& user) {
  auto data = std::make_shared<LocalUserData>();
  data->CopyFrom(user);
  return data;
}

void LocalUserData::CopyFrom(const GameUser& user) {
  id = user.id();
  coin = user.coin();
  diamond = user.diamond();
  level = user.level();
  card = user.card();
  acquiredPrizes = user.acquiredPrizes();
  getPrizeRound = user.getPrizeRound();
  loginDays = user.loginDays();
  acquiredDailyRewared = user.acquiredDailyReward();
  levelStars = user.levelStars();
}

bool LocalUserData::ReadJson(const nlohmann::json& j, std::string& error) {
  // The chain stops at the first bad key, and the fields before it already hold new values. After
  // a false result the record is half filled, which is why LoadStored makes a fresh one.
  return ReadNumber(j, "id", id, error) && ReadNumber(j, "coin", coin, error) &&
         ReadNumber(j, "diamond", diamond, error) && ReadNumber(j, "level", level, error) &&
         ReadNumber(j, "card", card, error) && ReadList(j, "acquiredPrizes", acquiredPrizes, error) &&
         ReadNumber(j, "getPrizeRound", getPrizeRound, error) && ReadNumber(j, "loginDays", loginDays, error) &&
         ReadList(j, "acquiredDailyRewared", acquiredDailyRewared, error) &&
         ReadList(j, "acquiredMissionReward", acquiredMissionReward, error) &&
         ReadList(j, "levelStars", levelStars, error);
}

nlohmann::ordered_json LocalUserData::WriteJson() const {
  // The ordered object keeps keys in the order they are added, so a derived class that calls this
  // first gets its own keys at the end.
  nlohmann::ordered_json j = nlohmann::ordered_json::object();
  j["id"] = id;
  j["coin"] = coin;
  j["diamond"] = diamond;
  j["level"] = level;
  j["card"] = card;
  j["acquiredPrizes"] = ListJson(acquiredPrizes);
  j["getPrizeRound"] = getPrizeRound;
  j["loginDays"] = loginDays;
  j["acquiredDailyRewared"] = ListJson(acquiredDailyRewared);
  j["acquiredMissionReward"] = ListJson(acquiredMissionReward);
  j["levelStars"] = ListJson(levelStars);
  return j;
}

std::string LocalUserData::ToJsonText() const { return WriteJson().dump(); }

bool LocalUserData::Parse(const std::string& text, LocalUserData& record, std::string& error) {
  const nlohmann::json j = engine::TryParseJson(text, error);
  if (j.is_discarded()) return false;
  // Text such as 7 or [1] is valid JSON but has no keys to read.
  if (!j.is_object()) {
    error = "is not a JSON object";
    return false;
  }
  // ReadJson is virtual, so a derived record reads its own keys although this method knows only
  // the base type.
  return record.ReadJson(j, error);
}

bool LocalUserData::ReadStored(LocalUserData& record) {
  // Read whatever kind the store holds: a record written as a number is not text, but it is the
  // player's and must be kept aside like any other unreadable one.
  const std::optional<std::string> stored = engine::prefs::Default().GetAsText(LocalUserDataKey);
  // Nothing stored is the normal first start, so it leaves no log line and no file.
  if (!stored) return false;
  const std::string& text = *stored;
  GameDebug::Log("读取本地数据：" + text);
  std::string error;
  if (Parse(text, record, error)) return true;
  // LoadStored overwrites the stored key after a false result, so the text must reach a file, or
  // at least the log, before this returns.
  const auto kept = KeepAside(text);
  if (kept.empty())
    GameDebug::LogError("saved record " + error + "; it could not be kept aside, so here it is: " + text);
  else
    GameDebug::LogError("saved record " + error + "; kept as " + kept.string() + ", starting a new record");
  return false;
}

void LocalUserData::StoreNew(const LocalUserData& record) {
  engine::prefs::Default().SetString(LocalUserDataKey, record.ToJsonText());
}
