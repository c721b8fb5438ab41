// The game's HUD as the player meets it: the authored template over a small runner level, driven
// by fingers through the engine's input queue, reporting to a recording screen controller.
#include "Common/WidgetCache.h"
#include "GameCommon/BattleAttackBtn.h"
#include "GameCommon/BattleUIArrow.h"
#include "GameCommon/JoyPad.h"
#include "GameCommon/JoyPadEvent.h"
#include "GameCommon/PlayerInfo.h"
#include "GameCommon/SpriteNum.h"
#include "RunnerGame/BossEntity.h"
#include "RunnerGame/EnemyEntity.h"
#include "RunnerGame/FeverProgressUI.h"
#include "RunnerGame/MBattleMainUI.h"
#include "RunnerGame/MBattleUIWidgetInfoCtrl.h"
#include "SDKTools/PublisherSDK.h"
#include "SingleGame/Game.h"
#include "SingleGame/IBattleMainUI.h"
#include "SingleGame/IMBattleUI.h"
#include "game/RunnerGame/RunnerLevelFixture.h"

#include "engine/base/Paths.h"
#include "engine/core/ReflectionJson.h"
#include "engine/core/Template.h"
#include "engine/input/Input.h"
#include "engine/input/KeySteering.h"
#include "engine/platform/DesktopServices.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

// What the HUD reports, in order: "move x,y", "stop", "attack", "setting", ...
class RecordingHudScreen : public engine::Component, public IBattleMainUI, public IMBattleUI {
  // Takes both HUD interfaces, IBattleMainUI for the buttons and IMBattleUI for the player's
  // input, so one object sees everything the HUD passes on.
  ENGINE_COMPONENT(RecordingHudScreen, engine::Component)
 public:
  void OnClickGoBack() override { calls.push_back("goBack"); }
  void OnClickRestart() override { calls.push_back("restart"); }
  void OnClickLevelList() override { calls.push_back("levelList"); }
  void OnClickAdSkipLevel() override { calls.push_back("adSkip"); }
  void OnClickSetting() override { calls.push_back("setting"); }
  // Offsets go to a list of their own because steering repeats each frame. Tests can then compare
  // `calls` as a whole, but the order between a move and a call is not kept.
  void OnOptMove(engine::Vector2 offset) override { moves.push_back(offset); }
  void OnOptStay(engine::Vector2) override { calls.push_back("stay"); }
  void OnOptStop() override { calls.push_back("stop"); }
  void OnOptSkill() override { calls.push_back("skill"); }
  void OnOptAttack() override { calls.push_back("attack"); }

  std::vector<std::string> calls;
  std::vector<engine::Vector2> moves;
};

// Buttons only: a listener that cannot take the player's input.
class ButtonsOnlyScreen : public engine::Component, public IBattleMainUI {
  ENGINE_COMPONENT(ButtonsOnlyScreen, engine::Component)
 public:
  void OnClickGoBack() override {}
  void OnClickRestart() override {}
  void OnClickLevelList() override {}
  void OnClickAdSkipLevel() override {}
  void OnClickSetting() override {}
};

ENGINE_REGISTER_COMPONENT(RecordingHudScreen, "HudTestScreen") {}
ENGINE_REGISTER_COMPONENT(ButtonsOnlyScreen, "HudTestButtonsOnly") {}

namespace {

using engine::Vector2;
using engine::Vector3;

// Reads from the source tree, not from the test's temporary folder. A file that can't be opened
// gives an empty string and no failure here.
std::string SourceFile(const std::string& path) {
  std::ifstream in(std::filesystem::path(PETRUN_SOURCE_DIR) / path);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

class BattleHud : public RunnerLevelTest {
 protected:
  static constexpr Vector2 kPad{540, 500};     // inside the steering area
  static constexpr Vector2 kStart{540, 1300};  // inside the start area
  static constexpr Vector2 kAttack{540, 340};  // the attack button's centre

  BattleHud() {
    // The data folder is set before the preference store is reset, so whatever the test stores or
    // reports belongs to its own temporary folder.
    engine::paths::SetUserDataDir(dir.path() / "data");
    engine::prefs::ResetDefault();
    // The constructor puts only the HUD's own template in place. The arrow's template is left to
    // the arrow test, which first needs it to be absent.
    Put("Scene/Battle/UI/BattleUI/BattleUI.prefab",
        SourceFile("Assets/Resources/Scene/Battle/UI/BattleUI/BattleUI.prefab"));
    world.CreateNode("EventSystem")->AddComponent<engine::EventSystem>();
  }

  // The level set up as the battle screen does, with the HUD as its listener; `limit` is the
  // level's time limit.
  void Open(int limit = 0) {
    // The single level entry carries the limit, so it must be filled in before InitBattle is
    // handed the config.
    config->levels = {{1, limit}};
    battle->InitBattle(data, 1, scene, map, config);
    auto pref = engine::resources::Load<engine::Template>("Scene/Battle/UI/BattleUI/BattleUI");
    // A failed ASSERT leaves only this helper. The test body carries on with `ui` still null.
    ASSERT_TRUE(pref);
    ui = engine::Instantiate(*pref)->GetComponent<MBattleMainUI>();
    ASSERT_TRUE(ui);
    // The HUD sits between two partners: it reports to `screen` and, two lines on, becomes the
    // listener of `battle`.
    ui->set_uiListener(screen);
    ui->Init(battle);
    battle->set_battleListener(ui);
    Frames(1);
  }

  // Runs before the base fixture's members are destroyed, so the store is dropped while the
  // temporary folder still exists.
  ~BattleHud() override { engine::prefs::ResetDefault(); }

  // The analytics events written so far.
  static std::vector<nlohmann::json> Events() {
    // The file holds one JSON object per line. No file yet means an empty list, while a malformed
    // line throws and fails the test.
    std::vector<nlohmann::json> out;
    std::ifstream in(engine::analytics::File());
    for (std::string line; std::getline(in, line);) out.push_back(nlohmann::json::parse(line));
    return out;
  }

  engine::InputSystem& input() { return engine::InputSystem::Of(world); }
  void Tap(Vector2 at, int heldFrames) {
    input().PointerDown(0, at);
    // The first frame delivers the press and `heldFrames` more keep the finger down, so Tap(at, 6)
    // releases after seven frames. The frame after PointerUp delivers the release.
    Frames(1 + heldFrames);
    input().PointerUp(0, at);
    Frames(1);
  }

  // Built before the constructor body runs, which works because `world` belongs to the base
  // fixture. `ui` stays null until Open.
  RecordingHudScreen* screen = world.CreateNode("HUDScreen")->AddComponent<RecordingHudScreen>();
  MBattleMainUI* ui = nullptr;
};

TEST_F(BattleHud, TheFirstTouchOfTheSteeringAreaStartsTheLevelAndSteersEveryFrame) {
  Open();
  EXPECT_FALSE(battle->GameStarted());
  EXPECT_TRUE(ui->startBtn->activeInHierarchy()) << "the start area shows before the start";
  input().PointerDown(0, kPad);
  Frames(1);
  EXPECT_TRUE(battle->GameStarted());
  EXPECT_FALSE(ui->startBtn->activeInHierarchy());
  EXPECT_TRUE(ui->feverProgressUI->node()->activeInHierarchy());
  Frames(2);
  // Three entries: one from the frame of the press and two from Frames(2). The touch that starts
  // the level therefore steers in that same frame.
  EXPECT_EQ(screen->moves, (std::vector<Vector2>(3, Vector2(0, 0)))) << "a finger at rest steers with zero";
  input().PointerMove(0, kPad + Vector2(60, 0));
  Frames(1);
  // 60 px to the right arrives as 0.6, so a full deflection of 1 takes 100 px.
  EXPECT_EQ(screen->moves.back(), Vector2(0.6f, 0));
  input().PointerUp(0, kPad + Vector2(60, 0));
  Frames(1);
  // Comparing the whole list also shows that no "stay" or button call slipped in during the drag.
  EXPECT_EQ(screen->calls, std::vector<std::string>{"stop"});
}

// Keys and a pad's stick steer through the pad's own offset rules: the first steering frame starts
// the level, a held key ramps up as a finger dragging out to the pad's rim, the stick's dead zone
// is the pad's, and letting go stops as a lifted finger does.
TEST_F(BattleHud, KeysAndAPadsStickSteerAsAFingerOnThePadDoes) {
  Open();
  const float dt = world.time().unscaledDeltaTime;
  // With a zero frame time the expected ramp below would never leave zero.
  ASSERT_GT(dt, 0.0f);
  input().KeyDown(engine::KeyCode::RightArrow);
  Frames(1);
  EXPECT_TRUE(battle->GameStarted()) << "the first steering key starts the level";
  Frames(14);
  // One frame for the press plus 14 held: the key steers from its very first frame.
  ASSERT_EQ(screen->moves.size(), 15u);
  // A finger at offset d px of the same ramp, through the pad's dead zone and limit.
  for (std::size_t i = 0; i < screen->moves.size(); ++i) {
    // Entry i was recorded after i + 1 frames of holding, so the ramp starts one step in, not at
    // zero. It is capped at the rim, which the fifteenth frame has to reach for the check on (1,
    // 0) below.
    const float px = std::min(1.0f, (i + 1) * dt / engine::KeySteering::rampTime) * JoyPadEvent::limitMax;
    const Vector2 finger = JoyPadEvent::AbsoluteOffset({px, 0}, {0, 0}) / JoyPadEvent::limitMax;
    EXPECT_NEAR(screen->moves[i].x, finger.x, 1e-5f) << i;
    EXPECT_EQ(screen->moves[i].y, 0.0f);
  }
  EXPECT_EQ(screen->moves.back(), Vector2(1, 0));
  input().KeyDown(engine::KeyCode::A);  // both ways at once
  Frames(2);
  // Opposite keys cancel to a steering of zero. That still counts as steering: the single "stop"
  // below comes only once both keys are up.
  EXPECT_EQ(screen->moves.back(), Vector2(0, 0));
  input().KeyUp(engine::KeyCode::A);
  input().KeyUp(engine::KeyCode::RightArrow);
  Frames(1);
  EXPECT_EQ(screen->calls, std::vector<std::string>{"stop"});

  struct Case {
    float x, y;
    std::optional<Vector2> steer;  // nothing: the stick rests, no steering at all
  };
  // The first two lie about 0.11 and 0.15 from the centre and count as rest. Beyond the dead zone
  // the value passes unchanged: 0.5 stays 0.5, with nothing subtracted for the zone.
  const Case cases[] = {{0.1f, 0.05f, std::nullopt},
                        {-0.15f, 0, std::nullopt},
                        {0.5f, 0, Vector2(0.5f, 0)},
                        {-0.8f, 0.3f, Vector2(-0.8f, 0.3f)},
                        {1, 0, Vector2(1, 0)}};
  for (const Case& c : cases) {
    // Cleared for each case, because the stick goes from one position to the next without
    // returning to rest. After the last case `calls` is empty, so the final check sees only the
    // "stop" of letting go.
    screen->moves.clear();
    screen->calls.clear();
    input().Axis(engine::PadAxis::LeftX, c.x);
    input().Axis(engine::PadAxis::LeftY, c.y);
    Frames(2);
    if (!c.steer) {
      EXPECT_TRUE(screen->moves.empty()) << c.x;
      continue;
    }
    ASSERT_EQ(screen->moves.size(), 2u) << c.x;
    EXPECT_NEAR(screen->moves.back().x, c.steer->x, 1e-6f);
    EXPECT_NEAR(screen->moves.back().y, c.steer->y, 1e-6f);
  }
  input().Axis(engine::PadAxis::LeftX, 0.0f);
  input().Axis(engine::PadAxis::LeftY, 0.0f);
  Frames(1);
  EXPECT_EQ(screen->calls, std::vector<std::string>{"stop"}) << "the stick back at rest lets go";
}

TEST_F(BattleHud, ADragOfMoreThanTenPixelsOnTheStartAreaStartsTheLevelOnce) {
  // Differs on purpose from level 1, which Open sets up: the report below must carry this counter,
  // not the battle's level.
  Game::set_s_CurLevel(7);
  Open();
  input().PointerDown(0, kStart);
  Frames(1);
  // The length of (6, 8) is exactly 10 and must not start the level; (6, 9) is about 10.8 and
  // must. The second move is only 1 px further, so the distance counts from where the finger went
  // down, not from the last move.
  input().PointerMove(0, kStart + Vector2(6, 8));  // exactly 10 px
  Frames(2);
  EXPECT_FALSE(battle->GameStarted());
  input().PointerMove(0, kStart + Vector2(6, 9));
  Frames(1);
  EXPECT_TRUE(battle->GameStarted());
  const float started = battle->time();
  Frames(3);
  ui->OnClickStart();  // a second start changes nothing
  // A restarted clock would have fallen back to zero, so a time beyond `started` shows that the
  // second start was ignored.
  EXPECT_GT(battle->time(), started);
  EXPECT_TRUE(screen->moves.empty()) << "the start area does not steer";

  // Reported once, with the running level counter.
  const auto events = Events();
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0]["event"], PublisherSDK::levelStartEvent);
  EXPECT_EQ(events[0]["level"], "7");
  const auto info = log.texts(engine::LogLevel::Info);
  // std::count compares whole strings, so the two trailing spaces are part of the expected line.
  EXPECT_EQ(std::count(info.begin(), info.end(), "游戏开始 统计：7  "), 1);
}

TEST_F(BattleHud, TheAttackButtonTakesThePadsPlaceOnlyOnceTheBossIsMet) {
  Open();
  Tap(kAttack, 2);
  EXPECT_TRUE(battle->GameStarted()) << "before the boss the spot belongs to the steering area";
  EXPECT_FALSE(ui->battleAttackBtn->node()->activeInHierarchy());
  ASSERT_FALSE(screen->moves.empty());

  // Called directly, so the test needs no boss in the level.
  ui->OnTriggerBoss();
  EXPECT_TRUE(ui->battleAttackBtn->node()->activeInHierarchy());
  EXPECT_FALSE(ui->joyPad->node()->activeInHierarchy());
  EXPECT_FALSE(ui->feverProgressUI->node()->activeInHierarchy());
  // The tap before the boss left moves behind, so the later checks compare against this count
  // instead of expecting an empty list.
  const std::size_t moves = screen->moves.size();
  screen->calls.clear();
  Tap(kAttack, 6);   // 0.11 s
  Tap(kAttack, 13);  // 0.22 s: too long
  Frames(2);
  EXPECT_EQ(screen->calls, std::vector<std::string>{"attack"});
  EXPECT_EQ(screen->moves.size(), moves);

  // Space, Enter and a pad's A press it by the same rule.
  auto press = [&](engine::KeyCode key, int heldFrames) {
    input().KeyDown(key);
    Frames(1 + heldFrames);
    input().KeyUp(key);
    Frames(3);
  };
  screen->calls.clear();
  press(engine::KeyCode::Space, 5);
  press(engine::KeyCode::Return, 13);  // too long
  press(engine::KeyCode::PadA, 0);
  // One "attack" from Space and one from PadA. A press released after a single frame still counts,
  // while Return was held too long.
  EXPECT_EQ(screen->calls, (std::vector<std::string>{"attack", "attack"}));
  press(engine::KeyCode::RightArrow, 5);
  EXPECT_EQ(screen->moves.size(), moves) << "no steering keys at the boss";
}

TEST_F(BattleHud, WithoutATimeLimitTheTimeDisplayStaysHiddenForTheWholeLevel) {
  Open(0);
  EXPECT_FALSE(ui->gameTimeText->node()->activeSelf()) << "no limit, no time display";
  ui->OnClickStart();
  // Any 64 frames in a row include at least two multiples of 30, so the display passes its refresh
  // frames and still stays hidden.
  Frames(64);
  EXPECT_FALSE(ui->gameTimeText->node()->activeSelf());
}

TEST_F(BattleHud, ATimeLimitIsShownAndCountsDownOnEveryThirtiethFrame) {
  Open(45);
  SpriteNum* time = ui->gameTimeText.get();
  ASSERT_TRUE(time->node()->activeSelf());
  EXPECT_EQ(time->num(), 45);
  ui->OnClickStart();
  Frames(100);
  // The time left moves on between refresh frames; the display waits for the next one.
  for (int i = 0; battle->timeLeft() == time->num(); ++i) {
    ASSERT_LT(i, 100);
    Frames(1);
  }
  // Until the next multiple of 30 the display must keep the old number, even though the battle has
  // moved on.
  while (world.time().frameCount % 30 != 0) {
    EXPECT_NE(time->num(), battle->timeLeft());
    Frames(1);
  }
  EXPECT_EQ(time->num(), battle->timeLeft());
  EXPECT_LT(time->num(), 45);
  // Tens and units are separate images: 43 would show numsSprite[4] and numsSprite[3].
  EXPECT_EQ(time->decadeImg->sprite(), time->numsSprite[time->num() / 10]);
  EXPECT_EQ(time->unitImg->sprite(), time->numsSprite[time->num() % 10]);
}

TEST_F(BattleHud, WeightLabelsShowThePetsWeightAndEachEnemysOnceItIsNear) {
  // Both roles are added before Open, so they are already in the level when the battle is set up.
  // The boss stands at 40, too far for a label at first.
  EnemyEntity* enemy = AddEnemy("Bully", 10, 150);
  BossEntity* boss = AddBoss(40, 300);
  Open();
  MBattleUIWidgetInfoCtrl* widgets = ui->mBattleUiWidgetInfoCtrl();
  ASSERT_TRUE(widgets);
  auto text = [&](RoleEntity* role) {
    bool newObj = false;
    // With a null template the cache makes nothing: a role without a label gives null, read here
    // as "none". Asking therefore doesn't change the label count.
    auto* label = widgets->GetComponent<WidgetCache>()->GetCache<PlayerInfo>(
        nullptr, MBattleUIWidgetInfoCtrl::RoleKey(role), newObj);
    return label ? label->weightText->text() : std::string("none");
  };
  auto labels = [&] { return widgets->playerInfoParent->node()->children().size(); };
  EXPECT_EQ(text(enemy), "150 Kg");
  EXPECT_EQ(text(boss), "none") << "the boss is still far ahead";
  EXPECT_EQ(text(pet), "none") << "the pet's comes with the start";

  ui->UpdateWeight(pet, 112.38f);
  // The weight is cut to one decimal, not rounded: 112.38 gives 112.3, not 112.4. A whole number
  // loses its decimal, as the "100 Kg" below shows.
  EXPECT_EQ(text(pet), "112.3 Kg");
  ui->UpdateWeight(pet, 100.0f);
  EXPECT_EQ(text(pet), "100 Kg");
  EXPECT_EQ(labels(), 2u) << "one label per role";

  ui->HidePlayerInfo(enemy);  // as when the enemy dies
  // Brings the pet within 20 of the boss, near enough for its label. The enemy's label, once
  // hidden, must not come back in the same frame.
  pet->transform()->SetPosition({0, 0, 20});
  Frames(1);
  EXPECT_EQ(text(enemy), "none") << "a role is labelled once";
  EXPECT_EQ(text(boss), "300 Kg");
  ui->HidePlayerInfo(pet);
  Frames(1);
  EXPECT_EQ(text(pet), "none");
  // Only the boss's label is left. The frame before this lets the hidden one leave the tree.
  EXPECT_EQ(labels(), 1u);
}

TEST_F(BattleHud, TheFeverGaugeEasesTowardsThePetsFeverAndSwapsItsLooks) {
  Open();
  ui->OnClickStart();
  FeverProgressUI* gauge = ui->feverProgressUI.get();
  EXPECT_EQ(gauge->progress->value(), 0.0f);
  pet->UpdateFever(0.5f);
  Frames(1);
  // Each frame closes a tenth of the gap: 0 + 0.1 × 0.5 = 0.05, then 0.05 + 0.1 × 0.45 = 0.095.
  EXPECT_NEAR(gauge->progress->value(), 0.05f, 1e-6f);
  Frames(1);
  EXPECT_NEAR(gauge->progress->value(), 0.095f, 1e-6f);
  EXPECT_TRUE(gauge->normalGo->activeSelf());
  EXPECT_FALSE(gauge->feverGo->activeSelf());
  pet->UpdateFever(1.0f);
  Frames(1);
  // The looks follow the pet's fever, not the bar: they swap one frame after fever reaches 1,
  // while the easing bar is still far from full.
  EXPECT_FALSE(gauge->normalGo->activeSelf());
  EXPECT_TRUE(gauge->feverGo->activeSelf());
}

TEST_F(BattleHud, TheBossArrowIsMadeOnceAndAMissingAssetIsTriedAgain) {
  Open();
  // Drops the lines logged by Open, so the count below covers the missing arrow alone.
  log.Clear();
  ui->ShowArrow({0, 0, 0}, {0, 0, 10});
  EXPECT_EQ(log.texts().size(), 1u);
  // The failed attempt leaves an empty slot, and the next ShowArrow fills that slot instead of
  // adding a second one.
  ASSERT_EQ(ui->m_UIArrows.size(), 1u);
  EXPECT_FALSE(ui->m_UIArrows[0]);
  const char* arrowPath = "Scene/Battle/UI/BattleUI/BattleUIArrow.prefab";
  Put(arrowPath, SourceFile(std::string("Assets/Resources/") + arrowPath));
  ui->ShowArrow({0, 0, 0}, {0, 0, 10});
  ui->ShowArrow({0, 0, 0}, {3, 0, 10});
  // Ref doesn't keep its target alive. It turns false once the arrow is destroyed, which the check
  // after HideArrow relies on.
  engine::Ref<BattleUIArrow> arrow = ui->m_UIArrows[0];
  ASSERT_TRUE(arrow);
  EXPECT_EQ(ui->node()->GetComponentsInChildren<BattleUIArrow>().size(), 1u);
  ui->HideArrow();
  Frames(1);
  EXPECT_FALSE(arrow);
  EXPECT_TRUE(ui->m_UIArrows.empty());
}

TEST_F(BattleHud, TheTopBarButtonsReportToTheListenerAndAnInputlessListenerGetsNoInput) {
  Open();
  // Fires the button's event directly, so this covers the wiring from button to listener, not the
  // touch itself.
  ui->settingBtn->onClick.Invoke(ui->settingBtn.get(), "onClick");
  ui->levelListBtn->onClick.Invoke(ui->levelListBtn.get(), "onClick");
  EXPECT_EQ(screen->calls, (std::vector<std::string>{"setting", "levelList"}));

  ui->set_uiListener(world.CreateNode("Other")->AddComponent<ButtonsOnlyScreen>());
  // Null because ButtonsOnlyScreen lacks IMBattleUI, the interface that takes the player's input.
  EXPECT_EQ(ui->uiListener(), nullptr);
  input().PointerDown(0, kPad);
  Frames(2);
  EXPECT_TRUE(battle->GameStarted()) << "the level still starts";
  // The former listener must hear nothing either: replacing it cuts off its steering.
  EXPECT_TRUE(screen->moves.empty());
}

}  // namespace
