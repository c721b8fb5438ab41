/*
 * Tests how the player's record is loaded, stored, repaired and counted up, going through the real
 * preference store in a temporary folder. Most tests put a record text in the store or leave it
 * empty, call Start, and compare the user object with the JSON the store then holds. The store,
 * the date hook, the last login day and the counter listeners are static, so they outlive a test's
 * user object. The fixture therefore resets the store and the hook, and a test removes its own
 * listeners.
 */
#include "RunnerGame/MGameData.h"
#include "RunnerGame/MGameUser.h"
#include "RunnerGame/MLocalUserData.h"
#include "engine/base/Paths.h"
#include "engine/platform/PreferenceStore.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>
#include <nlohmann/json.hpp>

#include <climits>
#include <fstream>
#include <functional>
#include <sstream>

namespace {

// The ten-entry star list, the stored size of 10 and the logged counts further down are written
// out for this value, so they change with it.
constexpr int kMaxLevel = 10;

// Every test gets its own data folder with a fresh preference store in it, and a fixed date.
class PlayerProgress : public ::testing::Test {
 protected:
  // The folder is set before the store is reset, so that the store's next use opens in this test's
  // folder. The date hook reads the member on each call, so a test may change the day between two
  // starts.
  PlayerProgress() {
    engine::paths::SetUserDataDir(dir.path());
    engine::prefs::ResetDefault();
    GameUser::today = [this] { return day; };
  }
  // The hook captures this fixture and must not outlive it. The destructor body runs before the
  // members are destroyed, so the folder still exists during the reset.
  ~PlayerProgress() override {
    GameUser::today = nullptr;
    engine::prefs::ResetDefault();
  }

  // What start-up does: read (or create) the record and hand it to the user.
  std::unique_ptr<MGameUser> Start() {
    auto user = std::make_unique<MGameUser>();
    user->Init(*LocalUserData::LoadStored<MLocalUserData>(kMaxLevel), kMaxLevel);
    return user;
  }
  static std::string StoredText() { return engine::prefs::Default().GetString(LocalUserData::LocalUserDataKey); }
  static nlohmann::json Stored() { return nlohmann::json::parse(StoredText()); }
  static void Store(const std::string& text) {
    engine::prefs::Default().SetString(LocalUserData::LocalUserDataKey, text);
  }
  std::vector<std::filesystem::path> KeptAside() const {
    std::vector<std::filesystem::path> files;
    for (const auto& e : std::filesystem::directory_iterator(dir.path()))
      if (e.path().filename().string().starts_with("LocalUserData.unreadable-")) files.push_back(e.path());
    return files;
  }

  testing_support::TempDir dir;
  testing_support::LogCapture log;
  int day = 7;
};

TEST_F(PlayerProgress, AFreshInstallStoresANewPlayerAndCountsTheFirstLoginDay) {
  auto user = Start();
  EXPECT_EQ(user->id(), 1);
  EXPECT_EQ(user->level(), 1);
  EXPECT_EQ(user->curRoleId(), 1);
  EXPECT_EQ(user->loginDays(), 1);
  EXPECT_EQ(GameUser::lastLoginDay(), 7);
  const auto j = Stored();
  EXPECT_EQ(j["loginDays"], 1);
  EXPECT_EQ(j["levelStars"], std::vector<int>(kMaxLevel, 0));
  // Being present and null is not the same as being absent. The contains check comes first because
  // operator[] on a const JSON object must not be given a missing key.
  EXPECT_TRUE(j.contains("acquiredMissionReward") && j["acquiredMissionReward"].is_null());
  EXPECT_EQ(j["acquiredPrizes"], nlohmann::json::array());
  EXPECT_EQ(j["curRoleId"], 1);
}

TEST_F(PlayerProgress, TheRecordSurvivesIntoTheNextProcess) {
  // The child has its own copy of memory, so whatever the parent reads afterwards can only have
  // come through the file.
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    auto user = Start();
    user->AddCoin(25);
    user->AddDiamond(4);
    user->OnGetCard(2, 1);
    user->UpdateLevelStar(2, 3);
    user->UpdateLevel(3);  // writes the stars too
    engine::prefs::ResetDefault();
    // _exit runs no destructors, so the child neither deletes the shared temporary folder nor goes
    // on to run the remaining tests.
    _exit(0);
  }
  int status = 0;
  // Waiting ensures that the child's writes are finished before the parent reads them.
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

  engine::prefs::ResetDefault();  // read the file the other process left
  auto user = Start();
  EXPECT_FLOAT_EQ(user->coin(), 25.0f);
  EXPECT_EQ(user->diamond(), 4);
  EXPECT_EQ(user->card(), 1);
  EXPECT_EQ(user->level(), 3);
  EXPECT_EQ(user->GetStar(2), 3);
  EXPECT_EQ(user->loginDays(), 1);  // the same day: not counted again
  EXPECT_EQ(user->curRoleId(), 1);
  EXPECT_TRUE(user->getCardStages().empty());  // never stored
}

// Only the number of the day is compared: 31 to 1 counts as a new day although it is lower, and 7
// to 7 does not count.
TEST_F(PlayerProgress, LoginDaysCountOnlyAChangeOfTheDayOfTheMonth) {
  struct Case {
    int lastDay, today, stored, days;
    bool written;
  } cases[] = {{7, 7, 4, 4, false},
               {7, 8, 4, 5, true},
               {31, 1, 4, 5, true},
               {0, 7, 4, 5, true},
               {7, 8, INT_MAX, INT_MAX, true}};  // the count stays at the largest int
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.lastDay << " -> " << c.today << " after " << c.stored);
    Store(R"({"id":1,"level":2,"loginDays":)" + std::to_string(c.stored) + R"(,"curRoleId":1})");
    GameUser::set_lastLoginDay(c.lastDay);
    day = c.today;
    auto user = Start();
    EXPECT_EQ(user->loginDays(), c.days);
    EXPECT_EQ(GameUser::lastLoginDay(), c.today);
    // The text put in the store has no levelStars, while a written record has it, so the key shows
    // whether Start wrote. At INT_MAX the count cannot show that, as it stays the same.
    EXPECT_EQ(Stored().contains("levelStars"), c.written) << StoredText();
    EXPECT_EQ(Stored()["loginDays"], c.days);
  }
}

TEST_F(PlayerProgress, AnUnreadableRecordIsKeptAsideAndANewPlayerStarts) {
  const std::string texts[] = {
      R"({"id":1,"coin":120,"level":)",       // cut off
      R"([1,2,3])",                           // not an object
      R"({"id":1,"coin":"lots","level":4})",  // a key of the wrong kind
      R"({"id":1,"levelStars":[3,"x"]})",     // a list of the wrong kind
      R"({"id":1,"diamond":1e40})",           // no int holds it
  };
  // A record may have been written as a number too; it is kept as the number it was.
  const std::vector<std::pair<std::function<void()>, std::string>> numbers = {
      {[] { engine::prefs::Default().SetInt(LocalUserData::LocalUserDataKey, 42); }, "42"},
      {[] { engine::prefs::Default().SetFloat(LocalUserData::LocalUserDataKey, 2.5f); }, "2.5"},
  };
  std::vector<std::pair<std::function<void()>, std::string>> cases = numbers;
  for (const auto& text : texts) cases.emplace_back([text] { Store(text); }, text);
  for (const auto& [store, text] : cases) {
    SCOPED_TRACE(text);
    // The file kept by the previous case would otherwise make the count below 2.
    for (const auto& f : KeptAside()) std::filesystem::remove(f);
    store();
    // With equal days no new login day is counted, so that cannot be the reason the new record is
    // written.
    GameUser::set_lastLoginDay(day);
    log.Clear();
    auto user = Start();
    EXPECT_EQ(user->level(), 1);
    EXPECT_FLOAT_EQ(user->coin(), 0.0f);
    ASSERT_EQ(log.texts().size(), 2u);  // the recovery, then the role
    EXPECT_NE(log.texts()[0].find("starting a new record"), std::string::npos) << log.texts()[0];
    const auto kept = KeptAside();
    ASSERT_EQ(kept.size(), 1u);
    std::ifstream in(kept[0]);
    std::stringstream old;
    old << in.rdbuf();
    // The old value must be kept character for character, including the broken JSON.
    EXPECT_EQ(old.str(), text);
    EXPECT_EQ(Stored()["level"], 1);
  }
}

// The missing curRoleId reads as 0, not as the 1 a new player gets, and the unknown key does not
// make the record unreadable. Three stars entries are kept and seven zeros added to reach ten.
TEST_F(PlayerProgress, APartialRecordReadsZerosAndGrowsItsStarList) {
  Store(R"({"id":1,"coin":2.5,"level":3,"levelStars":[3,2,1],"future":{"x":1}})");
  auto user = Start();
  EXPECT_FLOAT_EQ(user->coin(), 2.5f);
  EXPECT_EQ(user->curRoleId(), 0);
  EXPECT_EQ(user->levelStars(), (std::vector<int>{3, 2, 1, 0, 0, 0, 0, 0, 0, 0}));
  EXPECT_FALSE(user->acquiredDailyReward().has_value());
  EXPECT_EQ(Stored()["levelStars"].size(), 10u);
}

TEST_F(PlayerProgress, TheBaseRecordGivesTheGameUserNoRole) {
  LocalUserData base;
  base.InitTestData(kMaxLevel);
  MGameUser user;
  user.Init(base, kMaxLevel);
  EXPECT_EQ(user.curRoleId(), 0);
  ASSERT_FALSE(log.texts().empty());
  EXPECT_NE(log.texts()[0].find("LocalUserData"), std::string::npos);
}

// The coin listener reads the store itself, which proves the write came first. Coins go 0 + 4 = 4,
// then 4 - 10 stops at 0. OnGetCard(4, 2) takes the card count from 2 to 3, so its second argument
// is not added, and it lists stage 4.
TEST_F(PlayerProgress, CountersClampAndTellTheirListenersAfterWriting) {
  auto user = Start();
  std::vector<std::string> heard;
  const int coinToken = GameUser::onUpdateCoin.Add([&](float v) {
    heard.push_back("coin " + std::to_string(static_cast<int>(v)) + " stored " +
                    std::to_string(Stored()["coin"].get<int>()));
  });
  const int cardToken = GameUser::onUpdateCard.Add([&](int v) { heard.push_back("card " + std::to_string(v)); });
  user->AddCoin(4);
  user->ReduceCoin(10);
  user->UpdateCard(2);
  user->OnGetCard(4, 2);
  // The listeners capture a local vector by reference, so they have to go before the test returns.
  // The later AddCoin(1) must leave no entry.
  GameUser::onUpdateCoin.Remove(coinToken);
  GameUser::onUpdateCard.Remove(cardToken);
  user->AddCoin(1);
  user->ReduceDiamond(3);
  EXPECT_EQ(heard, (std::vector<std::string>{"coin 4 stored 4", "coin 0 stored 0", "card 2", "card 3"}));
  EXPECT_EQ(user->card(), 3);
  EXPECT_EQ(user->getCardStages(), std::vector<int>{4});
  EXPECT_EQ(user->diamond(), 0);
}

TEST_F(PlayerProgress, StarsKeepTheBestAndWaitForTheNextWrite) {
  auto user = Start();
  user->UpdateLevelStar(5, 3);
  user->UpdateLevelStar(5, 2);
  EXPECT_EQ(user->GetStar(5), 3);
  // Level n is at index n - 1, so level 5 is entry 4. It is still 0 in the store because
  // UpdateLevelStar changes only the user in memory.
  EXPECT_EQ(Stored()["levelStars"][4], 0);
  log.Clear();
  // Levels run from 1 to 10: 11 and 0 each log one message, the first storing nothing and the
  // second reading as 0 stars.
  user->UpdateLevelStar(kMaxLevel + 1, 3);
  EXPECT_EQ(user->GetStar(0), 0);
  EXPECT_EQ(log.texts(),
            (std::vector<std::string>{"m_LevelStars.Count：10   level：11", "m_LevelStars.Count：10   level：0"}));
  user->UpdateLocalData();
  EXPECT_EQ(Stored()["levelStars"][4], 3);
}

TEST_F(PlayerProgress, TheDataHolderKeepsOnlyThisGamesUser) {
  MGameData data;
  ASSERT_NE(data.user(), nullptr);
  // A user of the base type is not just refused: it leaves the holder empty, and the user held
  // before is gone.
  data.set_gameUser(std::make_shared<GameUser>());
  EXPECT_EQ(data.gameUser(), nullptr);
  data.set_gameUser(std::make_shared<MGameUser>());
  EXPECT_NE(data.user(), nullptr);
}

}  // namespace
