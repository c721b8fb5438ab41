/*
 * Each test builds a level with the shared fixture, lets the controller set itself up through
 * Begin and steps simulated frames. It then reads the outcome from the controller, the pet, the
 * captured log and a HUD that records its calls. Entities, configuration and level data are put in
 * place before Begin, because set-up picks them up there. Begin(false) stops before the start, so
 * a test can look at the bare set-up or call GameStart itself, while plain Begin() leaves a
 * running battle. The last test needs no world, since it asks the level configuration directly.
 */
#include "RunnerGame/MBattleController.h"

#include "RunnerGame/BattleResultChecker.h"
#include "RunnerGame/BossEntity.h"
#include "RunnerGame/EnemyEntity.h"
#include "RunnerGame/MActionStateType.h"
#include "RunnerGame/WinStepTrigger.h"
#include "game/RunnerGame/RunnerLevelFixture.h"

#include "engine/core/ReflectionJson.h"
#include "engine/physics/RigidBody.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using MBattleControllerTest = RunnerLevelTest;

// A view of the battle frame that is not this game's HUD.
class PlainView : public engine::Component, public IBattleControllerView {
  ENGINE_COMPONENT(PlainView, engine::Component)
 public:
  // The tests assign this view as a listener and never ask it for a label, so null is enough.
  NumInfoUi* AddNumInfo(int, engine::Transform*, engine::Vector3, bool, bool) override { return nullptr; }
};

}  // namespace

ENGINE_REGISTER_COMPONENT(PlainView, "RunnerTestPlainView") {}

namespace {

TEST_F(MBattleControllerTest, SetUpSortsTheSceneEntitiesByExactClass) {
  EnemyEntity* enemy = AddEnemy("Enemy", 10.0f, 120);
  // An inactive enemy must stay out of the controller's list, which is why one entry is expected
  // below although two enemies are added.
  AddEnemy("Sleeping", 20.0f, 120)->node()->SetActive(false);
  BossEntity* boss = AddBoss(40.0f, 300);
  auto* step1 = NewEntityNode("Step1", "Widget", 50.0f)->AddComponent<WinStepTrigger>();
  auto* step2 = NewEntityNode("Step2", "Widget", 55.0f)->AddComponent<WinStepTrigger>();
  config->feverTime = 4.0f;
  data->firstTimeLevelGame = false;
  Begin(false);

  EXPECT_EQ(battle->me(), pet);
  EXPECT_EQ(battle->boss(), boss);
  ASSERT_EQ(battle->enemyEntities().size(), 1u);
  EXPECT_EQ(battle->enemyEntities()[0].get(), enemy);
  EXPECT_EQ(battle->winSteps(), (std::vector<WinStepTrigger*>{step1, step2}));
  // Each role is initialised once: a machine and full hit points.
  EXPECT_NE(boss->playerActionFSM(), nullptr);
  EXPECT_EQ(boss->hp(), 300);
  EXPECT_NE(enemy->playerActionFSM(), nullptr);
  EXPECT_EQ(pet->hp(), pet->maxHp);
  EXPECT_FLOAT_EQ(pet->feverTime(), 4.0f);
  EXPECT_EQ(battle->limitTime(), 30);
  EXPECT_EQ(battle->MBattleDataConfig(), config);
  EXPECT_EQ(battle->MBattle3DScene(), scene);
  // Exactly one checker: set-up has to provide it without adding a second beside it.
  EXPECT_EQ(battleNode->GetComponents<KillEnemyBattleResultChecker>().size(), 1u);
  EXPECT_EQ(battle->state(), BattleController::State_NotStarted);
  EXPECT_EQ(PetState(), MActionStateType::idle);
}

TEST_F(MBattleControllerTest, AMissingMapRecordFallsBackToTheSceneCorners) {
  engine::Node* ld = world.CreateNode("leftDown", sceneNode);
  engine::Node* rt = world.CreateNode("rightTop", sceneNode);
  ld->transform()->SetLocalPosition({-2.5f, 0, -1});
  rt->transform()->SetLocalPosition({2.5f, 0, 400});
  scene->leftDown = ld->transform();
  scene->rightTop = rt->transform();
  data->mapId = 9;
  ASSERT_EQ(scene->LoadLocalData(9), nullptr);  // no record in the store
  map = nullptr;
  // Keeps whatever the lookup above logged out of the exact comparison that follows Begin.
  log.Clear();
  Begin();
  EXPECT_EQ(log.texts(), std::vector<std::string>{"map data null, mapId:9"});
  EXPECT_FLOAT_EQ(battle->minX(), -2.5f);
  EXPECT_FLOAT_EQ(battle->maxX(), 2.5f);
  // The pet can still be steered across the track.
  battle->OptPlayerMove({10.0f, 0.0f});
  // A drag of 10 asks for a sideways speed of 0.3 x 10 = 3, so 200 frames of 1/64 s (3.125 s) are
  // enough to reach 2.5 and to show that the pet is held there.
  Frames(200);
  EXPECT_FLOAT_EQ(pet->transform()->localPosition().x, 2.5f);
}

TEST_F(MBattleControllerTest, StartTellsTheHudThenRunsFromNoFat) {
  Begin(false);
  // Fat of 2 makes the pet weigh 300, so the reset to 100 at the start is a visible change.
  pet->UpdateFat(2.0f, false);
  // Drops what set-up and the fat change recorded; the order checked below is then that of
  // GameStart alone.
  hud->calls.clear();
  hud->weights.clear();
  battle->GameStart();
  EXPECT_EQ(hud->calls, (std::vector<std::string>{"start", "weight"}));
  EXPECT_EQ(hud->weights, std::vector<float>{100.0f});
  EXPECT_FLOAT_EQ(pet->fatValue(), 0.0f);
  Frames(3);
  EXPECT_EQ(PetState(), MActionStateType::run);
  EXPECT_NEAR(pet->Rigidbody()->velocity().z, 3.0f, 1e-4f);
}

TEST_F(MBattleControllerTest, AListenerThatIsNotTheHudLeavesNone) {
  Begin(false);
  auto* view = world.CreateNode("View")->AddComponent<PlainView>();
  battle->set_battleListener(view);
  // Both getters follow the setter: none for a view of another class, and the HUD again once it is
  // set back.
  EXPECT_EQ(battle->battleListener(), nullptr);
  EXPECT_EQ(battle->IGameBattleController(), nullptr);
  battle->set_battleListener(hud);
  EXPECT_EQ(battle->battleListener(), hud);
  EXPECT_EQ(battle->IGameBattleController(), hud);
}

TEST_F(MBattleControllerTest, WinIsReportedOnTheNextTenthFrameOnce) {
  std::vector<std::shared_ptr<BattleResult>> results;
  std::vector<long> frames;
  battle->onBattleFinish = [&](std::shared_ptr<BattleResult> r) {
    results.push_back(r);
    frames.push_back(engine::Time::frameCount());
  };
  Begin();
  // Slowed down beforehand so that the return to normal time at the end of the battle can be seen.
  engine::Time::SetTimeScale(0.5f);
  pet->OnWinStep(3);
  const long signFrame = engine::Time::frameCount();
  // Thirty frames cover three multiples of ten, so a result reported at every check instead of
  // once would show up as extra entries.
  Frames(30);
  ASSERT_EQ(results.size(), 1u);
  EXPECT_EQ(frames[0] % 10, 0);
  EXPECT_LE(frames[0] - signFrame, 10);
  EXPECT_TRUE(results[0]->win);
  EXPECT_EQ(results[0]->star, 3);
  EXPECT_EQ(results[0]->score, 0.0f);
  EXPECT_EQ(results[0]->level, 1);
  EXPECT_EQ(results[0]->me, nullptr);
  EXPECT_EQ(battle->state(), BattleController::State_End);
  EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

TEST_F(MBattleControllerTest, ADeadPetLosesAndOnlyACurrentWinStateWins) {
  Begin();
  auto* checker = battleNode->GetComponent<KillEnemyBattleResultChecker>();
  EXPECT_FALSE(checker->battleFinished());
  pet->OnWinStep(1);
  Frames(1);
  ASSERT_TRUE(pet->win());
  // Dead in the win state at the same check: over, and still a win.
  pet->ReceiveDeadlyDamage(nullptr);
  EXPECT_TRUE(checker->battleFinished());
  EXPECT_TRUE(checker->GetBattleResult()->win);
  // A frame later the pet is in its die state: a loss.
  Frames(1);
  EXPECT_TRUE(checker->battleFinished());
  EXPECT_FALSE(checker->GetBattleResult()->win);
  // The step passed above was 1, yet the star count is 3, and it stays 3 for a loss.
  EXPECT_EQ(checker->GetBattleResult()->star, 3);
}

TEST_F(MBattleControllerTest, TimeLeftRoundsUpAndStopsAtZero) {
  Begin(false);
  EXPECT_EQ(battle->timeLeft(), 30);  // not started: nothing has elapsed
  battle->GameStart();
  struct Step {
    int frames, left;
  };
  // Frames of 1/64 s: 32 are half a second.
  const Step steps[] = {{32, 30}, {32, 29}, {64 * 28, 1}, {63, 1}, {1, 0}, {640, 0}};
  for (const Step& s : steps) {
    Frames(s.frames);
    EXPECT_EQ(battle->timeLeft(), s.left) << "at " << battle->time() << " s";
  }
}

TEST_F(MBattleControllerTest, NoTimeLimitShowsZeroAndEndsNothing) {
  // Level 2 yields a limit of 0, which means no limit: the battle must not be taken as having run
  // out of time.
  data->level = 2;
  Begin();
  Frames(200);
  EXPECT_EQ(battle->limitTime(), 0);
  EXPECT_EQ(battle->timeLeft(), 0);
  EXPECT_EQ(battle->state(), BattleController::State_Gaming);
}

TEST(MBattleDataConfigTest, LevelsAreFoundByOneBasedPosition) {
  testing_support::LogCapture log;
  MBattleDataConfig config;
  EXPECT_EQ(config.GetLevel(1), nullptr);  // unset: silently none
  EXPECT_TRUE(log.texts().empty());
  // Position 2 is the second entry, with its limit of 50. Position 3 is past the end and returns
  // null with a message, unlike the unset list above, which is silent.
  config.levels = {{1, 40}, {2, 50}};
  ASSERT_NE(config.GetLevel(2), nullptr);
  EXPECT_EQ(config.GetLevel(2)->limitTime, 50);
  EXPECT_EQ(config.GetLevel(3), nullptr);
  EXPECT_EQ(log.texts(), std::vector<std::string>{"id:3   arr length:2"});
}

}  // namespace
