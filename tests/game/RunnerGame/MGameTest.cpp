#include "RunnerGame/MGame.h"

#include "Common/AudioController.h"
#include "Common/ResourceManager.h"
#include "EngineUtilities/MainThread.h"
#include "GameCommon/ScaleTips.h"
#include "RunnerGame/MBattle3DScene.h"
#include "SDKTools/SDKCallback.h"
#include "SingleGame/SplashSceneDisplayController.h"
#include "engine/base/Paths.h"
#include "engine/core/ReflectionJson.h"
#include "engine/core/Screen.h"
#include "engine/core/Template.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/ui/EventSystem.h"
#include "game/Common/GameAssetTest.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <climits>
#include <fstream>
#include <string>
#include <vector>

namespace {

// The shell with its screens left out: entering a level records the level's data instead.
class CapturingShell : public MGame {
  ENGINE_COMPONENT(CapturingShell, MGame)
 public:
  std::vector<std::shared_ptr<GameBattleData>> entered;
  // Puts a plain screen in the splash's place, as the battle screen would.
  bool replacesScreen = false;

  MBattleSceneViewController* EnterBattleScene(std::shared_ptr<BattleData> battleData, bool) override {
    // The cast gives null for data of another class, and last() dereferences the entry, so it
    // relies on the shell passing GameBattleData.
    entered.push_back(std::dynamic_pointer_cast<GameBattleData>(battleData));
    if (replacesScreen) rootNav()->LoadDisplay<ViewController>();
    return nullptr;
  }
  // Needs at least one entered level, since back() on an empty vector is undefined; tests load a
  // level before they call it.
  const GameBattleData& last() const { return *entered.back(); }
};

// The shell again, writing down each of its overridable steps with what stands at that moment.
class RecordingShell : public MGame {
  ENGINE_COMPONENT(RecordingShell, MGame)
 public:
  // Static because the shell already runs PreInit while it is being added to its node, before a
  // test holds a pointer to it. A test has to set this before it creates the shell.
  static inline std::vector<std::string>* calls = nullptr;

  void PreInit() override {
    // Written before the base call, so it shows that the shell is registered as the instance
    // before any service is set up.
    calls->push_back(std::string("PreInit, registered:") + (Instance() == this ? "yes" : "no"));
    MGame::PreInit();
    // Taken after the base call: each word appears only if its service stands by then. A user
    // level of 0 means that the saved record has not been loaded yet.
    calls->push_back(std::string("services:") + (gameSetting() ? " settings" : "") +
                     (AudioController::instance()->MusicOn ? "" : " music-off-heard") + (adManager() ? " ads" : "") +
                     (SdkController() ? " bridge" : "") + (MUser() && MUser()->level() == 0 ? " fresh-user" : ""));
  }
  void _OnCreate() override {
    // The fixture starts from the system's sleep setting, so "yes" shows that the shell switched
    // it before this step.
    calls->push_back(std::string("_OnCreate, awake:") +
                     (engine::Screen::sleepTimeout() == engine::Screen::NeverSleep ? "yes" : "no"));
    MGame::_OnCreate();
  }
  std::shared_ptr<LocalUserData> GetLocalUserData() override {
    calls->push_back("GetLocalUserData, fps:" + std::to_string(engine::Time::targetFrameRate()));
    return MGame::GetLocalUserData();
  }
  void _OnFirstFrame() override {
    ViewControllerNav* nav = rootNav();
    // Each condition looks at the navigator only after it was found, so a missing root shortens
    // the line and the comparison fails, instead of a null being dereferenced.
    calls->push_back(
        std::string("_OnFirstFrame:") + (engine::EventSystem::current() ? " eventSystem" : "") +
        (dataTracking() ? " tracking" : "") + (nav && nav->node()->name() == "DisplayControllerRoot" ? " root" : "") +
        (nav && nav->UIChangeAnimation ? " cover" : "") +
        (nav && nav->FindDisplay<SplashSceneDisplayController>() && !nav->m_PlayAnim["SplashSceneDisplayController"]
             ? " splash-unanimated"
             : ""));
    MGame::_OnFirstFrame();
    // The level scene is looked at only after the base step, which is the one that preloads it.
    calls->push_back(std::string("preloaded:") + (tempScene ? tempScene->node()->name() : "none") +
                     (tempScene && !tempScene->node()->activeSelf() ? " inactive" : ""));
  }
  // Does not call the base, so no battle screen is built and only the request is written down.
  MBattleSceneViewController* EnterBattleScene(std::shared_ptr<BattleData> battleData, bool flag) override {
    calls->push_back("EnterBattleScene level " + std::to_string(battleData->level) + " map " +
                     std::to_string(battleData->mapId) + (flag ? " with cover" : ""));
    return nullptr;
  }
};

}  // namespace

ENGINE_REGISTER_COMPONENT(CapturingShell) {}
ENGINE_REGISTER_COMPONENT(RecordingShell) {}

namespace {

// A world on the simulated clock with a resource store and a data folder of its own.
class Shell : public game_testing::GameAssetTest {
 protected:
  Shell() : GameAssetTest(1.0 / 60.0) {
    // The folder, the preferences and the audio template have to be ready before any shell exists,
    // since a shell reads its settings as soon as it is created.
    engine::paths::SetUserDataDir(data.path());
    engine::prefs::ResetDefault();
    // A fixed day keeps the results independent of the date on which the tests run.
    GameUser::today = [] { return 7; };
    engine::Screen::SetSleepTimeout(engine::Screen::SystemSetting);
    PutAudioSourceTemplate();
  }
  ~Shell() override {
    // The hook is static and would outlive this test, so it is cleared here, as are the
    // preferences.
    GameUser::today = nullptr;
    engine::prefs::ResetDefault();
  }

  // A shell node with its level configuration; the shell is created (and sets itself up) at once.
  template <class T = CapturingShell>
  T* NewShell(int maxLevel, int loopMaxLevel = 10) {
    auto* node = engine::Node::Create("Game");
    // The configuration goes on the node before the shell: adding the shell starts its set-up at
    // once, and that already reads and checks the level counts.
    auto* config = node->AddComponent<MBattleDataConfig>();
    config->maxLevel = maxLevel;
    config->loopMaxLevel = loopMaxLevel;
    return node->AddComponent<T>();
  }
  // What the first frame does for the player: the saved record into the user.
  static void LoadUser(MGame* shell) { shell->MUser()->Init(*shell->GetLocalUserData(), Game::maxLevel()); }
  // A level scene template for `mapId` whose root is named after the map.
  void PutLevelScene(int mapId) {
    // D2 writes two digits, so map 3 is stored and named "03", the name the preload test expects.
    const std::string name = ResourceManager::D2(mapId);
    Put("Scene/Battle/场景/" + name + ".prefab", R"({"name":")" + name +
                                                     R"(","components":[{"type":"MBattle3DScene","m_MapId":)" +
                                                     std::to_string(mapId) + "}]}");
  }
  static int Stored(const std::string& key, int def) { return engine::prefs::Default().GetInt(key, def); }
  static int StoredUserLevel() {
    // Read from the preference store and not from the user object, so it proves that the record
    // was written. Parsing throws if the stored text is not JSON.
    return nlohmann::json::parse(engine::prefs::Default().GetString(LocalUserData::LocalUserDataKey))["level"];
  }

  testing_support::TempDir data;
};

TEST_F(Shell, StartUpRunsTheServicesThenTheFirstFrameInOrder) {
  // Stored before the shell is created; "music-off-heard" below then shows that the setting has
  // reached the audio controller by the end of PreInit.
  engine::prefs::Default().SetInt(GameSetting::BgMusicKey, 0);
  PutPrefab("Scene/Common/UI/BlackSceneLoadingAnimPath", {"NormalSceneLoadingAnim"});
  PutLevelScene(1);
  std::vector<std::string> calls;
  RecordingShell::calls = &calls;
  auto* shell = NewShell<RecordingShell>(10);
  // Separates what happens while the shell is being added from what waits for the first frame.
  calls.push_back("created");
  world.Frame();
  // The vector is local to this test. From here on no recorded step may run, since each writes
  // through this pointer.
  RecordingShell::calls = nullptr;

  EXPECT_EQ(calls, (std::vector<std::string>{
                       "PreInit, registered:yes",
                       "services: settings music-off-heard ads bridge fresh-user",
                       "_OnCreate, awake:yes",
                       "created",
                       "GetLocalUserData, fps:60",
                       "_OnFirstFrame: eventSystem tracking root cover splash-unanimated",
                       "preloaded:01 inactive",
                   }));
  EXPECT_EQ(shell->MBattleDataConfig(), shell->node()->GetComponent<MBattleDataConfig>());
  // The level was 0 after PreInit, so 1 can only come from the record loaded in the first frame.
  EXPECT_EQ(shell->curLevel(), 1) << "the user holds the saved record";
  bool ran = false;
  MainThread::PostAction([&] { ran = true; });
  world.Frame();
  EXPECT_TRUE(ran) << "the main-thread queue runs";
}

TEST_F(Shell, ASecondShellIsReportedAndTheFirstStaysRegistered) {
  auto* first = NewShell(10);
  // Leaves only the messages caused by the second shell.
  log.Clear();
  auto* second = NewShell(10);
  EXPECT_EQ(Game::Instance(), first);
  EXPECT_NE(second, first);
  EXPECT_EQ(log.texts(), std::vector<std::string>{"GameInstance Not null"});
  EXPECT_TRUE(second->gameSetting()) << "the second one runs anyway";
}

// The counter folds into 1..maxLevel and each level picks its map from the loop of maps.
TEST_F(Shell, TheLevelCounterFoldsIntoTheCycleAndTheMapLoop) {
  struct Case {
    int maxLevel, loopMaxLevel, counter, level, map;
  };
  // The map is taken from the folded level, not from the counter: with 50 levels and 20 maps,
  // counter 100 gives level 50, and 50 folds to map 10, whereas folding 100 directly would give
  // 20. A counter of 0 gives the last level, a negative one gives level 1, and INT_MAX,
  // 2147483647, gives level 7 of 10.
  for (const Case& c :
       {Case{10, 10, 1, 1, 1}, Case{10, 10, 7, 7, 7}, Case{10, 10, 10, 10, 10}, Case{10, 10, 11, 1, 1},
        Case{10, 10, 20, 10, 10}, Case{10, 10, 23, 3, 3}, Case{10, 10, 0, 10, 10}, Case{10, 10, -7, 1, 1},
        Case{10, 10, INT_MAX, 7, 7}, Case{50, 20, 100, 50, 10}, Case{50, 20, 21, 21, 1}, Case{50, 20, 40, 40, 20},
        Case{50, 20, 51, 1, 1}, Case{4, 10, 6, 2, 2}}) {
    SCOPED_TRACE(testing::Message() << "maxLevel " << c.maxLevel << " loop " << c.loopMaxLevel << " counter "
                                    << c.counter);
    auto* shell = NewShell(c.maxLevel, c.loopMaxLevel);
    LoadUser(shell);
    Game::set_s_CurLevel(c.counter);
    shell->LoadCurLevelGame();
    ASSERT_EQ(shell->entered.size(), 1u);
    EXPECT_EQ(shell->last().level, c.level);
    EXPECT_EQ(shell->last().mapId, c.map);
    EXPECT_EQ(Game::s_CurLevel(), c.counter) << "entering a level never moves the counter";
    // Without this, the next pass would create its shell beside one that is still registered.
    world.DestroyImmediate(shell->node());
  }
}

TEST_F(Shell, TheMapLoopKeepsTheRemainderOfZeroAndNegativeNumbers) {
  struct Case {
    int mapId, loop, map;
  };
  // A positive multiple of the loop becomes the loop itself, so 30 over 10 is 10 and not 0. Zero
  // and negative numbers keep the plain C++ remainder, which has the sign of the dividend: -3
  // stays -3 and -10 gives 0. Callers that need a valid map must therefore pass a number of at
  // least 1.
  for (const Case& c : {Case{7, 10, 7}, Case{10, 10, 10}, Case{23, 10, 3}, Case{30, 10, 10}, Case{0, 10, 0},
                        Case{-3, 10, -3}, Case{-10, 10, 0}, Case{21, 20, 1}, Case{INT_MAX, 10, 7}, Case{5, 1, 1}})
    EXPECT_EQ(Game::MapId2LoopMapId(c.mapId, c.loop), c.map) << c.mapId << " over " << c.loop;
}

TEST_F(Shell, LevelCountsBelowOneAreReportedOnceAndUsedAsOne) {
  auto* shell = NewShell(0, -3);
  // Both counts are reported while the shell is created. The calls further down log nothing but
  // the level entered, so the replacement is not reported again at each use.
  EXPECT_EQ(log.texts(),
            (std::vector<std::string>{"maxLevel:0 is below 1; using 1", "loopMaxLevel:-3 is below 1; using 1"}));
  LoadUser(shell);
  log.Clear();
  Game::set_s_CurLevel(5);
  shell->LoadCurLevelGame();
  shell->NextLevel();
  EXPECT_EQ(shell->last().level, 1);
  EXPECT_EQ(shell->last().mapId, 1);
  EXPECT_EQ(log.texts(), std::vector<std::string>{"level:1"});
}

// A count of billions would size the star list and the level list by it.
TEST_F(Shell, LevelCountsAboveTheLimitAreReportedOnceAndBounded) {
  auto* shell = NewShell(INT_MAX, INT_MAX);
  EXPECT_EQ(log.texts(), (std::vector<std::string>{"maxLevel:2147483647 is above 1000; using 1000",
                                                   "loopMaxLevel:2147483647 is above 1000; using 1000"}));
  LoadUser(shell);
  EXPECT_EQ(shell->MUser()->levelStars().size(), 1000u);
  log.Clear();
  Game::set_s_CurLevel(1001);
  shell->LoadCurLevelGame();
  EXPECT_EQ(shell->last().level, 1);
  EXPECT_EQ(log.texts(), std::vector<std::string>{"level:1"});
}

TEST_F(Shell, AFreshInstallStartsAtTheUsersLevelAndCountsItsFirstPlayOnce) {
  auto* shell = NewShell(50, 20);
  LoadUser(shell);
  // -1 stands for a counter that was never set; the first load replaces it with the user's level.
  ASSERT_EQ(Game::s_CurLevel(), -1);
  shell->LoadCurLevelGame();
  EXPECT_EQ(Game::s_CurLevel(), 1);
  EXPECT_EQ(shell->last().level, 1);
  EXPECT_TRUE(shell->last().firstTimeLevelGame);
  // Entering the level has already marked it as played, which is why the second load below no
  // longer counts as a first play.
  EXPECT_EQ(MGame::HasPlayedLevel(), 1);
  shell->LoadCurLevelGame();
  EXPECT_FALSE(shell->last().firstTimeLevelGame) << "a replay is not a first play";
  const BattlePlayerData& player = shell->last().players->at(0);
  EXPECT_EQ(player.playerId, 1);
  EXPECT_EQ(player.roleId, 1);
}

TEST_F(Shell, NextLevelRaisesTheUsersLevelOnlyInTheFirstCycle) {
  auto* shell = NewShell(50, 20);
  LoadUser(shell);
  shell->NextLevel();  // the counter starts from the user's level 1
  EXPECT_EQ(Game::s_CurLevel(), 2);
  EXPECT_EQ(shell->curLevel(), 2);
  EXPECT_EQ(StoredUserLevel(), 2) << "the record is written";

  // All three values are set to the end of the first cycle, because each is kept separately and
  // moving one does not move the others.
  Game::set_s_CurLevel(50);
  shell->MUser()->UpdateLevel(50);
  MGame::set_HasPlayedLevel(50);
  shell->NextLevel();
  EXPECT_EQ(Game::s_CurLevel(), 51);
  EXPECT_EQ(shell->curLevel(), 50) << "the next cycle never lowers it";
  shell->LoadCurLevelGame();
  EXPECT_EQ(shell->last().level, 1);
  // Level 1 counts as a replay although the counter, 51, is above the highest level played, 50:
  // the folded level decides.
  EXPECT_FALSE(shell->last().firstTimeLevelGame);
}

TEST_F(Shell, TheCounterStaysAtTheLargestIntInsteadOfOverflowing) {
  auto* shell = NewShell(10);
  LoadUser(shell);
  // One more would overflow a signed int, which is undefined in C++, so the counter has to stop
  // here.
  Game::set_s_CurLevel(INT_MAX);
  shell->NextLevel();
  EXPECT_EQ(Game::s_CurLevel(), INT_MAX);
  shell->LoadCurLevelGame();
  EXPECT_EQ(shell->last().level, 7);
}

TEST_F(Shell, EnteringALevelClampsItToThePlayableRange) {
  auto* shell = NewShell(10);
  LoadUser(shell);
  struct Case {
    int asked, played;
  };
  // LoadGame clamps where the counter path folds: with 10 levels, 15 is played as 10, not as 5.
  // The log carries the clamped number.
  for (const Case& c : {Case{0, 1}, Case{-4, 1}, Case{1, 1}, Case{10, 10}, Case{15, 10}}) {
    log.Clear();
    shell->LoadGame(c.asked, true);
    EXPECT_EQ(shell->last().level, c.played) << c.asked;
    EXPECT_EQ(log.texts(), std::vector<std::string>{"level:" + std::to_string(c.played)});
  }
}

TEST_F(Shell, AChosenLevelBecomesTheCounterBeforeItIsEntered) {
  auto* shell = NewShell(10);
  LoadUser(shell);
  shell->LoadChosenLevel(4);
  EXPECT_EQ(Game::s_CurLevel(), 4);
  EXPECT_EQ(shell->last().level, 4);
  // Going on to 5 proves that the choice was stored in the counter. Had level 4 merely been
  // entered, the unset counter would have started from the user's level 1 and led to 2.
  shell->NextLevel();
  shell->LoadCurLevelGame();
  EXPECT_EQ(shell->last().level, 5);
}

TEST_F(Shell, StartUpPreloadsTheFoldedMapOfTheUsersLevel) {
  PutLevelScene(1);
  // Both maps are in the store, so preloading the one for level 1 by mistake would succeed and be
  // caught by its name.
  PutLevelScene(3);
  auto* shell = NewShell(20, 10);
  LoadUser(shell);
  // Level 13 of 20 over 10 maps folds to map 3. The step is called directly so that the level can
  // be raised before it runs.
  shell->MUser()->UpdateLevel(13);
  shell->_OnFirstFrame();
  ASSERT_TRUE(shell->tempScene);
  EXPECT_EQ(shell->tempScene->node()->name(), "03");
  EXPECT_FALSE(shell->tempScene->node()->activeSelf());
  EXPECT_EQ(shell->tempScene->node()->transform()->parent(), shell->node()->transform());
  for (const auto& line : log.texts()) EXPECT_EQ(line.find("未找到"), std::string::npos) << line;
}

TEST_F(Shell, WithoutAnActiveScreenTheRootNavigatorAnswers) {
  PutPrefab("Scene/Common/UI/BlackSceneLoadingAnimPath", {"NormalSceneLoadingAnim"});
  auto* shell = NewShell(10);
  shell->GameStart();
  shell->rootNav()->Pop();  // the splash
  log.Clear();
  EXPECT_EQ(shell->GetActiveScene(), nullptr);
  EXPECT_EQ(shell->GetActiveSceneNav(), shell->rootNav());
  // Two equal lines, one for each of the two calls above.
  EXPECT_EQ(log.texts(),
            (std::vector<std::string>{"engine: error: activeScene == null!", "engine: error: activeScene == null!"}));
}

// No splash pictures in this store: the splash ends at once and the level follows 0.1 s later.
TEST_F(Shell, AfterTheSplashTheCurrentLevelIsEnteredBehindTheLevelEntryCover) {
  PutPrefab("Scene/Common/UI/BlackSceneLoadingAnimPath", {"NormalSceneLoadingAnim"});
  PutPrefab("Scene/Common/UI/NormalSceneLoadingAnim/NormalSceneLoadingAnim", {"NormalSceneLoadingAnim"});
  PutLevelScene(1);
  // The real shell, not one of the recording ones, so that an actual battle screen is built.
  auto* shell = NewShell<MGame>(10);
  world.Frame();
  // This reference reads as empty once its object is destroyed, which the check after the
  // hand-over relies on.
  engine::Ref<ViewControllerLoadAnimation> startCover = shell->rootNav()->UIChangeAnimation;
  ASSERT_TRUE(startCover);
  MBattleSceneViewController* screen = nullptr;
  // At most one second of frames; the loop stops on the frame in which the battle screen is on
  // top, so its data can be looked at as early as possible. For the splash the cast gives null and
  // the loop goes on.
  for (int i = 0; i < 60 && !screen; ++i) {
    world.Frame();
    screen = dynamic_cast<MBattleSceneViewController*>(shell->rootNav()->GetPeek());
  }
  ASSERT_TRUE(screen);
  auto data = std::dynamic_pointer_cast<GameBattleData>(screen->m_Data);
  ASSERT_TRUE(data) << "the data are there before any view callback";
  EXPECT_EQ(data->level, 1);
  EXPECT_EQ(data->mapId, 1);
  EXPECT_TRUE(data->firstTimeLevelGame);
  EXPECT_EQ(Game::s_CurLevel(), 1);
  world.Frame();
  EXPECT_FALSE(startCover) << "the start-up cover is destroyed";
  ASSERT_TRUE(shell->rootNav()->UIChangeAnimation);
  EXPECT_EQ(shell->rootNav()->UIChangeAnimation->node()->name(), "NormalSceneLoadingAnim");
}

// A splash without pictures ends as it opens; its level follows 0.1 s later unless one came first.
TEST_F(Shell, ALevelChosenBeforeTheSplashHandsOverIsNotEnteredAgain) {
  PutPrefab("Scene/Launch/LaunchPanel", {"SplashPanel"});
  auto* shell = NewShell(10);
  // The plain capturing shell would leave the splash in place. Replacing it imitates a level that
  // has really taken over the screen.
  shell->replacesScreen = true;
  world.Frame();
  world.Frame();  // the splash opens and ends
  ASSERT_TRUE(shell->rootNav()->FindDisplay<SplashSceneDisplayController>()->m_Panel);
  ASSERT_TRUE(shell->entered.empty());
  shell->LoadChosenLevel(3);
  // Two seconds, well past the 0.1 s hand-over, so a second entry would have happened by now.
  world.RunFrames(120);
  ASSERT_EQ(shell->entered.size(), 1u);
  EXPECT_EQ(shell->last().level, 3);
}

TEST_F(Shell, ATipShowsAloneUntilItHasGone) {
  Put("Scene/Common/UI/ScaleTips.prefab",
      R"({"name":"ScaleTips","components":[{"type":"ScaleTips","showTime":0.5}],
          "children":[{"name":"Text","components":[{"type":"Text"}]}]})");
  auto* shell = NewShell(10);
  auto tipsUnder = [&] { return shell->node()->GetComponentsInChildren<ScaleTips>(true).size(); };
  shell->ShowTips("first");
  // A request made while a tip is showing is dropped, not queued: the text stays "first", and
  // nothing is left once that tip has gone.
  shell->ShowTips("second");
  EXPECT_EQ(tipsUnder(), 1u);
  EXPECT_EQ(shell->node()->GetComponentInChildren<ScaleTips>()->contentText->text(), "first");
  world.RunFrames(300);
  EXPECT_EQ(tipsUnder(), 0u) << "the tip destroys itself when its show ends";
  shell->ShowTips("third");
  EXPECT_EQ(tipsUnder(), 1u);
}

// The start-up scene and the level configuration hold one set of values: the engine's templates
// cannot include one another, so this keeps the two copies equal.
TEST(StartupScene, HoldsTheShellAndTheLevelConfiguration) {
  const std::filesystem::path resources = std::filesystem::path(PETRUN_SOURCE_DIR) / "Assets/Resources";
  auto read = [&](const char* file) { return nlohmann::json::parse(std::ifstream(resources / file)); };
  const auto startup = read("Scene/Startup.scene");
  const auto config = read("Scene/Battle/LevelConfig.prefab");
  ASSERT_EQ(startup["roots"].size(), 1u);
  const auto& components = startup["roots"][0]["components"];
  ASSERT_EQ(components.size(), 2u);
  EXPECT_EQ(components[0]["type"], "MGame");
  // Compares the whole component, so a value changed in only one of the two files fails here. The
  // counts below also have to follow when levels are added.
  EXPECT_EQ(components[1], config["components"][0]);
  EXPECT_EQ(components[1]["maxLevel"], 10);
  EXPECT_EQ(components[1]["loopMaxLevel"], 10);
  EXPECT_EQ(components[1]["levels"].size(), 10u);
}

}  // namespace
