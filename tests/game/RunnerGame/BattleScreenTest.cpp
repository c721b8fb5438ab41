// The level screen as the player meets it: the start-up scene on the simulated clock, the shipped
// levels, HUD and screens, a temporary data folder. Covers building a level, booking its end,
// tearing it down for a retry or the next level, and the level list.
#include "Common/AudioController.h"
#include "Common/Localization.h"
#include "Common/ViewControllerNav.h"
#include "GameCommon/GameSetting.h"
#include "GameCommon/JoyPadEvent.h"
#include "GameCommon/PlayerInfo.h"
#include "GameCommon/SpriteNum.h"
#include "RunnerGame/BossEntity.h"
#include "RunnerGame/EnemyEntity.h"
#include "RunnerGame/FeverProgressUI.h"
#include "RunnerGame/IMBattleUiViewController.h"
#include "RunnerGame/MBattle3DScene.h"
#include "RunnerGame/MBattleController.h"
#include "RunnerGame/MBattleMainUI.h"
#include "RunnerGame/MBattleSceneViewController.h"
#include "RunnerGame/MBattleUIWidgetInfoCtrl.h"
#include "RunnerGame/MGame.h"
#include "RunnerGame/MMapListViewController.h"
#include "RunnerGame/PlayerEntity.h"
#include "SingleGame/GameSettingViewController.h"
#include "SingleGame/MapListItem.h"
#include "SingleGame/MapListPanel.h"
#include "SingleGame/ResultUIViewController.h"

#include "engine/assets/Resources.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/base/Paths.h"
#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/KeySteering.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/render/Camera.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ScreenMapping.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Counts the node itself as well, so a leaf gives 1 and a node with two leaves gives 3.
int CountNodes(const engine::Node& node) {
  int n = 1;
  for (const auto& child : node.children()) n += CountNodes(*child);
  return n;
}

// The simulated clock, with a frame now and then that takes longer, as a frame that loads or draws
// much does on a device.
class HitchingClock final : public engine::Clock {
 public:
  explicit HitchingClock(double frameTime) : m_frameTime(frameTime) {}
  double BeginFrame() override {
    m_now += m_frameTime + m_hitch;
    m_hitch = 0.0;
    return m_now;
  }
  double Now() const override { return m_now; }
  void HitchNextFrame(double seconds) { m_hitch = seconds; }

 private:
  double m_frameTime;
  double m_hitch = 0.0;
  double m_now = 0.0;
};

class BattleScreen : public ::testing::Test {
 protected:
  static constexpr double kFrame = 1.0 / 30.0;

  BattleScreen() : world(MakeClock()) {
    engine::paths::SetUserDataDir(data.path());
    engine::prefs::ResetDefault();
    engine::resources::SetRoot(fs::path(PETRUN_SOURCE_DIR) / "Assets/Resources");
    // The language tables of an earlier test's store must not answer here.
    Localization::ResetInstance();
  }
  ~BattleScreen() override { engine::prefs::ResetDefault(); }

  // A copy of the shipped resources without the given files, as the store for this test.
  void UseResourcesWithout(std::initializer_list<const char*> missing) {
    // Has to run before the first load, since it changes the resource root. fs::remove does not
    // complain about a file that is not there, so a misspelt name would leave the resource in
    // place and the test would run with it.
    fs::copy(fs::path(PETRUN_SOURCE_DIR) / "Assets/Resources", assets.path(), fs::copy_options::recursive);
    for (const char* file : missing) fs::remove(assets.path() / file);
    engine::resources::SetRoot(assets.path());
  }

  // The start-up scene after its first frame; the shell's preloaded level scene.
  engine::Ref<Battle3DScene> StartUp() {
    // EXPECT and not ASSERT, because ASSERT needs a function that returns void; the null checks
    // below take over the job of stopping early.
    EXPECT_TRUE(world.LoadScene("Scene/Startup"));
    world.Frame();
    game = dynamic_cast<MGame*>(Game::Instance());
    EXPECT_NE(game, nullptr);
    EXPECT_TRUE(game && game->tempScene);
    if (game && game->tempScene) {
      // The preloaded scene waits switched off until a level takes it over.
      EXPECT_FALSE(game->tempScene->node()->activeSelf());
    }
    return game ? game->tempScene : engine::Ref<Battle3DScene>();
  }
  // Through the splash until the first level is on screen and uncovered.
  void StartGame() {
    StartUp();
    ASSERT_NE(game, nullptr);
    // The level exists before the cover has gone, so Settle follows to let the cover finish.
    ASSERT_TRUE(RunUntil([this] { return level() != nullptr; }, 10.0));
    Settle();
  }
  // The time becomes a whole number of frames, 1.0 s being about 30. The condition is tested
  // before each frame and once more after the last, so one met in the final frame still counts.
  bool RunUntil(const std::function<bool()>& done, double seconds) {
    for (int i = 0; i < static_cast<int>(seconds / kFrame); ++i) {
      if (done()) return true;
      world.Frame();
    }
    return done();
  }
  // Long enough for any cover to come and go.
  void Settle() { world.RunFrames(static_cast<int>(3.0 / kFrame)); }

  // Null before the game, its navigator or the level screen exists, so it can serve as a waiting
  // condition. hud() below has no such check and needs the screen to be up.
  MBattleSceneViewController* screen() const {
    ViewControllerNav* root = game ? game->rootNav() : nullptr;
    return root ? root->FindDisplay<MBattleSceneViewController>() : nullptr;
  }
  MBattleController* level() const { return screen() ? screen()->MBattleController() : nullptr; }
  IMBattleUiViewController* hud() const { return screen()->battleSceneNav()->FindDisplay<IMBattleUiViewController>(); }
  int WorldNodes() const {
    int n = 0;
    for (const auto& root : world.roots()) n += CountNodes(*root);
    return n;
  }
  // Nodes that are not part of the level screen's own tree.
  int NodesOutsideScreen() const { return WorldNodes() - CountNodes(*screen()->node()); }
  // Leaves out the music source, which may rightly play while a level waits, and skips list
  // entries whose source is gone.
  int PlayingSources() const {
    int n = 0;
    for (const auto& source : AudioController::instance()->activeList)
      if (source && source.get() != AudioController::instance()->musicSource.get() && source->isPlaying()) ++n;
    return n;
  }

  // Parses the text held by the preference store and not the user object in memory, so it shows
  // what has really been saved.
  nlohmann::json StoredRecord() const {
    return nlohmann::json::parse(engine::prefs::Default().GetString(Game::LocalUserDataKey));
  }
  std::vector<nlohmann::json> AnalyticsEvents(const std::string& name) const {
    std::vector<nlohmann::json> out;
    std::ifstream in(data.path() / "analytics.jsonl");
    for (std::string line; std::getline(in, line);) {
      // The last argument turns off exceptions: a broken line comes back as discarded and is
      // skipped.
      auto j = nlohmann::json::parse(line, nullptr, false);
      // The name is searched with its quotes, so a longer name that only contains it does not
      // match.
      if (!j.is_discarded() && j.dump().find("\"" + name + "\"") != std::string::npos) out.push_back(j);
    }
    return out;
  }

  engine::InputSystem& input() { return engine::InputSystem::Of(world); }
  void Press(engine::KeyCode key) {
    input().KeyDown(key);
    world.Frame();
    input().KeyUp(key);
  }
  // A fresh copy of the current level, started and run a few frames.
  void RestartLevel() {
    game->LoadCurLevelGame(true);
    Settle();
    ASSERT_NE(level(), nullptr);
    level()->GameStart();
    world.RunFrames(3);
  }
  // How far right the pet gets over `frames` frames while `steer` queues each frame's input
  // (called with the frame's number from 0).
  float SidewaysTravel(int frames, const std::function<void(int)>& steer) {
    const float x = level()->me()->transform()->position().x;
    for (int i = 0; i < frames; ++i) {
      steer(i);
      world.Frame();
    }
    return level()->me()->transform()->position().x - x;
  }

  std::unique_ptr<engine::Clock> MakeClock() {
    auto c = std::make_unique<HitchingClock>(kFrame);
    clock = c.get();
    return c;
  }

  testing_support::TempDir data;
  testing_support::TempDir assets;
  testing_support::LogCapture log;
  HitchingClock* clock = nullptr;
  engine::World world;
  MGame* game = nullptr;
};

TEST_F(BattleScreen, BuildsTheLevelUnderItsControllerAndOpensTheHudAsItsListener) {
  // Set before the game starts, so that the music setting is already in place when the first level
  // opens; the music checks below need it.
  engine::prefs::Default().SetInt(GameSetting::BgMusicKey, 1);
  StartGame();
  MBattleSceneViewController* s = screen();
  MBattleController* controller = level();
  ASSERT_NE(controller, nullptr);
  EXPECT_EQ(controller->node()->name(), "BattleController");
  EXPECT_EQ(controller->node()->parent(), s->node());
  ASSERT_NE(controller->battle3DScene(), nullptr);
  EXPECT_EQ(controller->battle3DScene()->node()->parent(), controller->node());
  EXPECT_EQ(controller->mapId(), 1);
  EXPECT_NE(controller->me(), nullptr);

  ASSERT_NE(s->m_UI.get(), nullptr);
  // The cast picks the interface part of the HUD, so that both sides of the comparison have the
  // same pointer type.
  EXPECT_EQ(controller->battleListener(), static_cast<IBattleControllerView*>(s->m_UI.get()));
  ASSERT_NE(hud(), nullptr);
  EXPECT_EQ(s->m_UI->uiListener(), static_cast<IBattleMainUI*>(hud()));
  EXPECT_EQ(s->battleSceneNav()->node()->name(), "BattleSceneNav");
  EXPECT_EQ(s->battleSceneNav()->node()->parent(), s->node());
  EXPECT_NE(s->battleSceneNav()->UIChangeAnimation.get(), nullptr);
  // Once the level is uncovered, later switches use the start-up cover again.
  ASSERT_NE(game->rootNav()->UIChangeAnimation.get(), nullptr);
  EXPECT_EQ(game->rootNav()->UIChangeAnimation->node()->name(), "BlackSceneLoadingAnim");

  // The level waits to start under the home music.
  engine::AudioSource* music = AudioController::instance()->musicSource.get();
  ASSERT_NE(music, nullptr);
  ASSERT_NE(music->clip(), nullptr);
  EXPECT_NE(music->clip()->name().find("pw_home_01"), std::string::npos);
  EXPECT_TRUE(music->isPlaying());

  // The middle of the level's view lies over the middle of the UI camera's.
  engine::Camera* camera = controller->battle3DScene()->Camera();
  ASSERT_NE(camera, nullptr);
  const engine::Vector3 ui =
      s->m_UI->WorldPosToUICameraPos(camera->ViewportToWorldPoint({0.5f, 0.5f, 10.0f}), {0.0f, 200.0f, 0.0f});
  // 540 and 960 are the middle of a 1080 by 1920 screen; the offset of 200 is added in UI units
  // after the projection, giving 1160 for y.
  EXPECT_NEAR(ui.x, 540.0f, 0.1f);
  EXPECT_NEAR(ui.y, 960.0f + 200.0f, 0.1f);

  // The HUD's input reaches the pet.
  s->m_UI->OnClickStart();
  world.RunFrames(3);
  // Read after the level has started and run three frames, so the comparison covers only the
  // steering that follows.
  const float x = controller->me()->transform()->position().x;
  for (int i = 0; i < 20; ++i) {
    // The offset is sent again every frame, as the steering pad does, and goes in at the screen
    // controller, past the touch handling.
    hud()->OnOptMove({0.5f, 0.0f});
    world.Frame();
  }
  EXPECT_GT(controller->me()->transform()->position().x, x);
}

// The loading cover of a level is gone, or wholly faded, by the first frame a touch reaches the
// HUD's steering pad: nothing of it shows over a level the player can already play. Also when a
// slow frame comes while it fades (frame time is capped, real time is not).
TEST_F(BattleScreen, TheLevelCoverIsGoneBeforeTheHudTakesATouch) {
  StartUp();
  ASSERT_NE(game, nullptr);
  bool hitched = false;
  engine::Ref<ViewControllerLoadAnimation> cover;
  bool covered = false;
  for (int i = 0; i < static_cast<int>(10.0 / kFrame); ++i) {
    world.Frame();
    if (ViewControllerLoadAnimation* now = game->rootNav()->UIChangeAnimation.get())
      if (now->node()->name() == "NormalSceneLoadingAnim") cover = now;
    covered = covered || cover;
    if (cover && cover->inHideAnim && !hitched) {
      clock->HitchNextFrame(1.0);
      hitched = true;
    }
    if (!covered || !screen() || !screen()->m_UI) continue;
    JoyPadEvent* pad = screen()->m_UI->node()->GetComponentInChildren<JoyPadEvent>(true);
    ASSERT_NE(pad, nullptr);
    auto* rect = pad->node()->rectTransform();
    engine::Vector2 middle;
    if (!pad->node()->activeInHierarchy() || !rect ||
        !engine::RectLocalToScreen(
            *rect, {rect->rect().x + rect->rect().width / 2, rect->rect().y + rect->rect().height / 2}, middle))
      continue;
    const auto hits = engine::EventSystem::current()->RaycastAll(middle);
    if (hits.empty() || !hits.front().node || !hits.front().node->IsChildOf(pad->node())) continue;
    SCOPED_TRACE(testing::Message() << "frame " << i);
    EXPECT_TRUE(hitched);
    if (!cover || !cover->node()->activeInHierarchy()) return;
    for (auto* g : cover->node()->GetComponentsInChildren<engine::Graphic>())
      EXPECT_EQ(g->color().a, 0.0f) << g->node()->name();
    return;
  }
  FAIL() << "the steering pad never took a touch";
}

// A rectangle of the HUD's world space.
engine::Rect WorldRect(const engine::RectTransform& rect) {
  engine::Vector3 c[4];
  rect.GetWorldCorners(c);
  return engine::Rect::MinMaxRect(
      std::min({c[0].x, c[1].x, c[2].x, c[3].x}), std::min({c[0].y, c[1].y, c[2].y, c[3].y}),
      std::max({c[0].x, c[1].x, c[2].x, c[3].x}), std::max({c[0].y, c[1].y, c[2].y, c[3].y}));
}

// The weight labels of map 8 where two enemies stand side by side (380 and 360 kg), and in front of
// its boss, measured on the HUD: no label covers another or the top bar (its buttons, level title,
// time and fever gauge), and each stands on the head of its own role as the screen shows it.
TEST_F(BattleScreen, WeightLabelsStayApartUnderTheTopBarEachOverItsRole) {
  engine::prefs::Default().SetInt(Game::CurLevelKey, 8);
  StartGame();
  ASSERT_EQ(level()->mapId(), 8);
  MBattleMainUI* ui = screen()->m_UI.get();
  PlayerEntity* pet = level()->me();
  // Where a role shows on the HUD: the box around its drawn models, corner by corner.
  auto onScreen = [&](RoleEntity* role) {
    std::optional<engine::Bounds> drawn;
    for (auto* r : role->node()->GetComponentsInChildren<engine::SkinnedMeshRenderer>()) {
      if (drawn)
        drawn->Encapsulate(r->bounds());
      else
        drawn = r->bounds();
    }
    EXPECT_TRUE(drawn) << role->node()->name();
    std::optional<engine::Rect> out;
    for (int i = 0; drawn && i < 8; ++i) {
      const engine::Vector3 lo = drawn->min(), hi = drawn->max();
      const engine::Vector3 corner(i & 1 ? hi.x : lo.x, i & 2 ? hi.y : lo.y, i & 4 ? hi.z : lo.z);
      const engine::Vector3 p = ui->WorldPosToUICameraPos(corner, {});
      out = out ? engine::Rect::MinMaxRect(std::min(out->xMin(), p.x), std::min(out->yMin(), p.y),
                                           std::max(out->xMax(), p.x), std::max(out->yMax(), p.y))
                : engine::Rect(p.x, p.y, 0, 0);
    }
    return out.value_or(engine::Rect());
  };
  std::vector<engine::Rect> bar;
  for (engine::Node* top :
       std::initializer_list<engine::Node*>{ui->levelText->node(), ui->levelListBtn->node(), ui->settingBtn->node(),
                                            ui->gameTimeText->node(), ui->feverProgressUI->node()})
    for (auto* g : top->GetComponentsInChildren<engine::Graphic>())
      bar.push_back(WorldRect(*g->node()->rectTransform()));
  const engine::Rect screenArea = WorldRect(*ui->node()->rectTransform());

  const struct {
    const char* scene;
    engine::Vector3 pet;
    int labels;
  } cases[] = {{"side by side", {-2.0f, 0.0f, 56.0f}, 4}, {"at the boss", {0.0f, 0.0f, 121.0f}, 2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.scene);
    pet->transform()->SetPosition(c.pet);
    ui->UpdateWeight(pet, 215.6f);
    world.RunFrames(60);  // the camera catches up with the pet
    struct Shown {
      engine::Rect label;
      engine::Rect role;
      std::string name;
    };
    std::vector<Shown> shown;
    MBattleUIWidgetInfoCtrl* widgets = ui->mBattleUiWidgetInfoCtrl();
    for (const auto& child : widgets->playerInfoParent->node()->children()) {
      auto* info = child->activeInHierarchy() ? child->GetComponent<PlayerInfo>() : nullptr;
      if (!info) continue;
      const engine::Rect label = WorldRect(*child->rectTransform());
      if (!label.Overlaps(screenArea)) continue;
      auto* role = info->reference() ? info->reference()->node()->GetComponent<RoleEntity>() : nullptr;
      ASSERT_NE(role, nullptr);
      shown.push_back({label, onScreen(role), info->weightText->text()});
    }
    EXPECT_EQ(shown.size(), static_cast<std::size_t>(c.labels));
    const float height = shown.empty() ? 0.0f : shown[0].label.height;
    for (std::size_t i = 0; i < shown.size(); ++i) {
      const Shown& s = shown[i];
      SCOPED_TRACE(s.name);
      for (std::size_t j = i + 1; j < shown.size(); ++j)
        EXPECT_FALSE(s.label.Overlaps(shown[j].label)) << shown[j].name;
      for (const engine::Rect& b : bar) EXPECT_FALSE(s.label.Overlaps(b)) << "covers the top bar";
      // On its role's head: within the role's width, and from the top of its head up to one label's
      // height above it.
      const float x = s.label.center().x;
      EXPECT_TRUE(x >= s.role.xMin() && x <= s.role.xMax())
          << x << " beside " << s.role.xMin() << ".." << s.role.xMax();
      EXPECT_GE(s.label.yMin(), s.role.yMax() - 0.25f * height) << "sinks into its role";
      EXPECT_LE(s.label.yMin(), s.role.yMax() + height) << "floats away from its role";
    }
  }
}

// The saved record says level 1, so start-up preloads map 1.
TEST_F(BattleScreen, TheFirstLevelTakesThePreloadedSceneWhenItsMapMatches) {
  // The reference is taken before the first level appears, because the level takes the scene over;
  // StartGame would come back too late for that.
  engine::Ref<Battle3DScene> preloaded = StartUp();
  ASSERT_TRUE(RunUntil([this] { return level() != nullptr; }, 10.0));
  EXPECT_EQ(level()->battle3DScene(), preloaded.get());
  EXPECT_TRUE(preloaded->node()->activeInHierarchy());
  EXPECT_TRUE(preloaded->node()->IsChildOf(screen()->node()));
}

TEST_F(BattleScreen, AnotherFirstLevelBuildsItsOwnSceneAndLeavesThePreloadedOneInactive) {
  // Must be stored before StartUp, which reads the saved level.
  engine::prefs::Default().SetInt(Game::CurLevelKey, 7);
  engine::Ref<Battle3DScene> preloaded = StartUp();
  ASSERT_TRUE(RunUntil([this] { return level() != nullptr; }, 10.0));
  EXPECT_EQ(level()->mapId(), 7);
  EXPECT_NE(level()->battle3DScene(), preloaded.get());
  ASSERT_TRUE(preloaded);
  EXPECT_FALSE(preloaded->node()->activeSelf());
  EXPECT_EQ(preloaded->node()->parent(), game->node());
  // The game lets go of its reference, although the scene's node still exists under the game's
  // node.
  EXPECT_FALSE(game->tempScene);
}

// Retry, the same map entered again and the next level: nothing of the old level survives.
TEST_F(BattleScreen, ReloadingTheScreenTearsTheOldLevelDown) {
  struct Case {
    const char* name;
    std::function<void(MGame&)> reload;
    int mapAfter;
  };
  const std::vector<Case> cases = {
      {"retry", [](MGame& g) { g.LoadCurLevelGame(true); }, 1},
      {"map 7 twice", [](MGame& g) { g.LoadGame(7, true); }, 7},
      {"next level",
       [](MGame& g) {
         // The LoadGame(7) of the case before does not move the current level, which is still 1,
         // so the next one is 2 and not 8.
         g.NextLevel();
         g.LoadCurLevelGame(true);
       },
       2},
  };
  StartGame();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Enters map 7 once before the counts are taken, so that the case compares map 7 with map 7
    // and not with the map the previous case left.
    if (c.mapAfter == 7) {
      game->LoadGame(7, true);
      Settle();
    }
    // Taken before GameStart, so both counts describe a level that has not begun, the same state
    // the reloaded level is in when it is compared.
    const int outside = NodesOutsideScreen();
    const int total = WorldNodes();
    // The old level runs for a while first: what it spawns must go too.
    level()->GameStart();
    world.RunFrames(30);
    // Each Ref turns empty when its object is destroyed. A plain pointer could not show that, and
    // the name lookups would only find the new objects.
    engine::Ref<MBattleController> oldController = level();
    engine::Ref<PlayerEntity> oldPet = level()->me();
    engine::Ref<Battle3DScene> oldScene = level()->battle3DScene();
    engine::Ref<ViewControllerNav> oldNav = screen()->battleSceneNav();
    engine::Ref<MBattleMainUI> oldHud = screen()->m_UI;

    c.reload(*game);
    Settle();

    EXPECT_FALSE(oldController);
    EXPECT_FALSE(oldPet);
    EXPECT_FALSE(oldScene);
    EXPECT_FALSE(oldNav);
    EXPECT_FALSE(oldHud);
    ASSERT_NE(level(), nullptr);
    EXPECT_EQ(level()->mapId(), c.mapAfter);
    EXPECT_EQ(level()->state(), BattleController::State_NotStarted);
    EXPECT_NE(screen()->m_UI.get(), nullptr);
    EXPECT_EQ(screen()->node()->childCount(), 2);  // the controller and the screen's navigator
    EXPECT_EQ(NodesOutsideScreen(), outside);
    // The total is compared only where the same map was loaded before and after; level 2 has its
    // own content and so its own node count.
    if (c.mapAfter != 2) {
      EXPECT_EQ(WorldNodes(), total);
    }
    EXPECT_EQ(PlayingSources(), 0);
  }
}

TEST_F(BattleScreen, ALostLevelIsBookedOnceWithItsStarsOnDisk) {
  StartGame();
  const float coins = game->user()->coin();
  level()->GameStart();
  world.RunFrames(5);
  // Kills the pet directly, with no one named as the cause, so the loss does not depend on the
  // level's layout.
  level()->me()->ReceiveDeadlyDamage(nullptr);
  ASSERT_TRUE(RunUntil([this] { return screen()->battleSceneNav()->FindDisplay<ResultUIViewController>(); }, 5.0));

  auto* result = screen()->battleSceneNav()->FindDisplay<ResultUIViewController>();
  EXPECT_FALSE(result->m_Data.win);
  EXPECT_EQ(result->m_Data.level, 1);
  // A lost level still gets its stars, here 3, but no coins.
  EXPECT_EQ(result->m_Data.star, 3);
  EXPECT_EQ(result->m_Data.coin, 0.0f);
  EXPECT_EQ(game->user()->coin(), coins);
  EXPECT_EQ(game->user()->GetStar(1), 3);
  // On disk at once, not only at the next change of the record.
  EXPECT_EQ(StoredRecord()["levelStars"][0], 3);
  // By the time the result shows, the level no longer reports to the HUD.
  EXPECT_EQ(level()->battleListener(), nullptr);

  // Three more seconds with the result screen open, in which a second booking would add another
  // event.
  world.RunFrames(static_cast<int>(3.0 / kFrame));
  const auto ends = AnalyticsEvents("level_end");
  ASSERT_EQ(ends.size(), 1u);
  EXPECT_NE(ends[0].dump().find("\"1\""), std::string::npos);
  EXPECT_EQ(game->user()->GetStar(1), 3);
}

TEST_F(BattleScreen, AWonLevelAddsItsScoreBeforeTheResultScreenShows) {
  StartGame();
  const float coins = game->user()->coin();
  // An end without a result books nothing and opens nothing.
  level()->onBattleFinish(nullptr);
  EXPECT_EQ(screen()->battleSceneNav()->FindDisplay<ResultUIViewController>(), nullptr);
  EXPECT_TRUE(AnalyticsEvents("level_end").empty());
  // The last line logged must be the one about the missing result, so nothing was logged after the
  // early exit.
  EXPECT_EQ(log.texts().back(), "battle result null");

  // A result made by hand and passed straight to the finish callback, so the score and stars are
  // known numbers and no level has to be played.
  auto won = std::make_shared<BattleResult>();
  won->level = 1;
  won->win = true;
  won->score = 37.5f;
  won->star = 2;
  level()->onBattleFinish(won);

  // Looked up with no frame in between, so the booking and the opening of the result screen both
  // happen inside the callback.
  auto* result = screen()->battleSceneNav()->FindDisplay<ResultUIViewController>();
  ASSERT_NE(result, nullptr);
  EXPECT_TRUE(result->m_Data.win);
  EXPECT_EQ(result->m_Data.coin, 37.5f);
  EXPECT_EQ(game->user()->coin(), coins + 37.5f);
  // The stored list counts from 0, so entry 0 belongs to level 1.
  EXPECT_EQ(StoredRecord()["levelStars"][0], 2);
  // One event after two calls: the end without a result wrote none.
  EXPECT_EQ(AnalyticsEvents("level_end").size(), 1u);
}

// The settings screen replaces the HUD; closing it while the level runs brings a working one back,
// also when it closes before the old HUD's deletion is due.
TEST_F(BattleScreen, ClosingTheSettingsGivesTheRunningLevelALiveHud) {
  StartGame();
  // At 30 frames a second these are about 60 and 3 frames, one on each side of the old HUD's
  // delayed deletion.
  for (const double openFor : {2.0, 0.1}) {
    SCOPED_TRACE(openFor);
    level()->GameStart();
    hud()->OnClickSetting();
    ASSERT_TRUE(RunUntil([this] { return screen()->battleSceneNav()->FindDisplay<GameSettingViewController>(); }, 1.0));
    world.RunFrames(static_cast<int>(openFor / kFrame));
    screen()->battleSceneNav()->FindDisplay<GameSettingViewController>()->OnClickClose();
    Settle();
    ASSERT_NE(screen()->m_UI.get(), nullptr);
    // The new HUD must be linked on every side: held by its view controller, receiving the
    // battle's events and reporting its input, as the checks down to the end of the loop show.
    EXPECT_EQ(hud()->panel(), screen()->m_UI.get());
    EXPECT_TRUE(screen()->m_UI->node()->activeInHierarchy());
    EXPECT_EQ(level()->battleListener(), static_cast<IBattleControllerView*>(screen()->m_UI.get()));
    EXPECT_EQ(screen()->m_UI->uiListener(), static_cast<IBattleMainUI*>(hud()));
  }
}

TEST_F(BattleScreen, ChoosingLevelFiveInTheListEntersLevelFive) {
  StartGame();
  // Gives one level a rating of its own, so the check below can tell that each item shows the
  // stars of its own level: 2 for level 3 and 0 for the other nine.
  game->user()->UpdateLevelStar(3, 2);
  hud()->OnClickLevelList();
  auto* list = screen()->battleSceneNav()->FindDisplay<MMapListViewController>();
  ASSERT_NE(list, nullptr);
  ASSERT_NE(list->m_Data, nullptr);
  ASSERT_EQ(list->m_Data->itemDatas.size(), 10u);
  for (int i = 0; i < 10; ++i) {
    EXPECT_EQ(list->m_Data->itemDatas[i]->level, i + 1);
    // Every level can be chosen, even though the player is still on the first.
    EXPECT_TRUE(list->m_Data->itemDatas[i]->active);
    EXPECT_EQ(list->m_Data->itemDatas[i]->star, i + 1 == 3 ? 2 : 0);
  }
  Settle();
  // The HUD stays under the list.
  EXPECT_NE(hud(), nullptr);

  MapListItem* five = nullptr;
  for (MapListItem* item : list->node()->GetComponentsInChildren<MapListItem>())
    if (item->level() == 5) five = item;
  ASSERT_NE(five, nullptr);
  five->OnClick();
  Settle();
  // Choosing from the list moves the current level as well, so a retry afterwards stays on level
  // 5.
  EXPECT_EQ(Game::s_CurLevel(), 5);
  ASSERT_NE(level(), nullptr);
  EXPECT_EQ(level()->level(), 5);
  EXPECT_EQ(level()->mapId(), 5);
}

TEST_F(BattleScreen, AMissingLevelSceneFallsBackToMapOne) {
  UseResourcesWithout({"Scene/Battle/场景/07.prefab"});
  StartGame();
  // Drops what start-up logged, so the line searched for below comes from loading level 7.
  log.Clear();
  game->LoadGame(7, true);
  Settle();
  ASSERT_NE(level(), nullptr);
  // Only the scene falls back: it reports map 1, while the battle still counts as level 7.
  EXPECT_EQ(level()->battle3DScene()->mapId(), 1);
  EXPECT_EQ(level()->level(), 7);
  bool reported = false;
  for (const std::string& line : log.texts())
    reported |= line.find("未找到静态物体 预设: Scene/Battle/场景/07") != std::string::npos;
  EXPECT_TRUE(reported);
}

TEST_F(BattleScreen, AMissingHudLeavesTheLevelWithoutOneAfterAnErrorLine) {
  UseResourcesWithout({"Scene/Battle/UI/BattleUI/BattleUI.prefab"});
  StartGame();
  ASSERT_NE(level(), nullptr);
  EXPECT_EQ(screen()->m_UI.get(), nullptr);
  EXPECT_EQ(level()->battleListener(), nullptr);
  // The HUD's view controller is still opened, but without a panel, so code that reaches for the
  // panel has to expect null.
  ASSERT_NE(hud(), nullptr);
  EXPECT_EQ(hud()->panel(), nullptr);
  int reported = 0;
  for (const std::string& line : log.texts())
    reported += line.find("Scene/Battle/UI/BattleUI/BattleUI") != std::string::npos;
  // The log was never cleared, so this covers the whole run from start-up: the missing prefab is
  // reported once and not on every attempt to use it.
  EXPECT_EQ(reported, 1);
  // The level still plays and ends.
  level()->GameStart();
  level()->me()->ReceiveDeadlyDamage(nullptr);
  // The end is booked and shown through the battle's finish callback, which does not need a HUD.
  EXPECT_TRUE(RunUntil([this] { return screen()->battleSceneNav()->FindDisplay<ResultUIViewController>(); }, 5.0));
}

// Keys steer the pet itself as a finger does: a held Right arrow the same distance as a finger
// dragged out to the pad's rim along the same ramp, both arrows not at all.
TEST_F(BattleScreen, AHeldRightArrowMovesThePetAsFarAsAFullDragAndBothArrowsCancel) {
  StartGame();
  JoyPadEvent* pad = screen()->m_UI->node()->GetComponentInChildren<JoyPadEvent>();
  ASSERT_NE(pad, nullptr);
  engine::Vector2 at;
  auto* rect = pad->node()->rectTransform();
  ASSERT_TRUE(engine::RectLocalToScreen(*rect, rect->rect().center(), at));
  EXPECT_FALSE(level()->GameStarted());
  input().KeyDown(engine::KeyCode::D);
  world.Frame();
  EXPECT_TRUE(level()->GameStarted()) << "the first steering key starts the level";
  input().KeyUp(engine::KeyCode::D);

  constexpr int kFrames = 40;
  RestartLevel();
  const float byKey = SidewaysTravel(kFrames, [&](int i) {
    if (i == 1) input().KeyDown(engine::KeyCode::RightArrow);
  });
  input().KeyUp(engine::KeyCode::RightArrow);
  RestartLevel();
  const float rampFrames = engine::KeySteering::rampTime / static_cast<float>(kFrame);
  const float byFinger = SidewaysTravel(kFrames, [&](int i) {
    // Down a frame early (steering 0, as nothing does), then out to the rim with the keys' ramp.
    if (i == 0) input().PointerDown(0, at);
    if (i >= 1) input().PointerMove(0, at + engine::Vector2(100.0f * std::min(1.0f, i / rampFrames), 0.0f));
  });
  input().PointerUp(0, at);
  RestartLevel();
  const float byBoth = SidewaysTravel(kFrames, [&](int i) {
    if (i == 1) {
      input().KeyDown(engine::KeyCode::LeftArrow);
      input().KeyDown(engine::KeyCode::RightArrow);
    }
  });
  EXPECT_GT(byFinger, 1.0f);
  EXPECT_NEAR(byKey, byFinger, 1e-4f);
  EXPECT_NEAR(byBoth, 0.0f, 1e-5f);
}

// Enter presses a screen's main button, Escape closes the panel it is on (and is left for the
// window to quit with on the HUD and the result screen), a pad's Start opens the settings.
TEST_F(BattleScreen, TheScreensAnswerTheirKeys) {
  StartGame();
  auto nav = [this] { return screen()->battleSceneNav(); };
  Press(engine::KeyCode::Escape);
  EXPECT_FALSE(input().Used(engine::KeyCode::Escape)) << "the HUD leaves Escape to quit with";

  Press(engine::KeyCode::PadStart);
  ASSERT_TRUE(RunUntil([&] { return nav()->FindDisplay<GameSettingViewController>(); }, 1.0));
  Settle();
  ASSERT_FALSE(screen()->m_UI && screen()->m_UI->IsFrontPanel()) << "the settings are over the level";
  Press(engine::KeyCode::Escape);
  EXPECT_TRUE(input().Used(engine::KeyCode::Escape)) << "closing the panel takes the key";
  Settle();
  ASSERT_NE(screen()->m_UI.get(), nullptr);
  EXPECT_TRUE(screen()->m_UI->IsFrontPanel()) << "the HUD is back";

  // The level list: the focus starts on the level being played and moves with the arrows.
  hud()->OnClickLevelList();
  Settle();
  auto* list = nav()->node()->GetComponentInChildren<MapListPanel>();
  ASSERT_NE(list, nullptr);
  ASSERT_NE(list->focusedItem(), nullptr);
  EXPECT_EQ(list->focusedItem()->level(), 1);
  EXPECT_EQ(list->focusedItem()->transform()->localScale().x, MapListPanel::focusScale);
  Press(engine::KeyCode::RightArrow);
  Press(engine::KeyCode::PadRight);
  EXPECT_EQ(list->focusedItem()->level(), 3);
  Press(engine::KeyCode::LeftArrow);
  EXPECT_EQ(list->focusedItem()->level(), 2);
  EXPECT_FALSE(level()->GameStarted()) << "the arrows work the list, not the level under it";
  Press(engine::KeyCode::Return);
  Settle();
  EXPECT_EQ(Game::s_CurLevel(), 2);
  ASSERT_NE(level(), nullptr);
  EXPECT_EQ(level()->level(), 2);

  // Escape on the list goes back as its back button does.
  hud()->OnClickLevelList();
  Settle();
  ASSERT_FALSE(screen()->m_UI->IsFrontPanel()) << "the list is over the HUD";
  Press(engine::KeyCode::PadB);
  Settle();
  EXPECT_TRUE(screen()->m_UI->IsFrontPanel());
  EXPECT_EQ(level()->level(), 2);

  // Enter on the result screen enters the next level.
  auto won = std::make_shared<BattleResult>();
  won->level = 2;
  won->win = true;
  level()->onBattleFinish(won);
  Settle();
  ASSERT_NE(nav()->FindDisplay<ResultUIViewController>(), nullptr);
  Press(engine::KeyCode::Escape);
  EXPECT_FALSE(input().Used(engine::KeyCode::Escape)) << "the result screen leaves Escape to quit with";
  Press(engine::KeyCode::Return);
  Settle();
  ASSERT_NE(level(), nullptr);
  EXPECT_EQ(level()->level(), 3);
}

}  // namespace
