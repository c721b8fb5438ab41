/*
 * Runs the pet over finish lines in a live level, then checks zones that declare a widget won or
 * lost once it has been inside long enough. The finish line cases let the pet run into a trigger
 * at z = 2 and read the battle result. The zone cases keep widget and zone far apart, at z = 0 and
 * z = 100, and call the enter and exit handlers by hand, so that simulated time alone decides the
 * verdict. CountingWidget records verdicts through the two hooks it overrides.
 */
#include "RunnerGame/MActionStateType.h"
#include "RunnerGame/ResultColliderEntity.h"
#include "RunnerGame/ResultTrigger.h"
#include "RunnerGame/TriggerWidgetEntity.h"
#include "RunnerGame/WinStepTrigger.h"
#include "SingleGame/ColliderTrigger.h"
#include "WorldLevelFixture.h"
#include "engine/core/ReflectionJson.h"

#include <gtest/gtest.h>

// A widget kind that counts what a zone declared.
class CountingWidget : public TriggerWidgetEntity {
  ENGINE_COMPONENT(CountingWidget, TriggerWidgetEntity)
 public:
  int wins = 0;
  int losses = 0;

 protected:
  void _OnWin() override { ++wins; }
  void _OnLose() override { ++losses; }
};
ENGINE_REGISTER_COMPONENT(CountingWidget) {}

namespace {

using engine::Vector3;

class FinishLine : public WorldLevelTest {};

TEST_F(FinishLine, AWinningLineWinsTheLevel) {
  Add<ResultTrigger>("Finish", "Default", {0.0f, 0.0f, 2.0f})->win = true;
  Init();
  Start();
  Seconds(1.0);
  EXPECT_EQ(PetState(), MActionStateType::win);
  EXPECT_EQ(battle->state(), BattleController::State_End);
  EXPECT_TRUE(battle->GetBattleResult()->win);
}

TEST_F(FinishLine, ALosingLineKillsThePetEvenInFever) {
  // The win flag stays at its default, which makes this a losing line.
  Add<ResultTrigger>("Finish", "Default", {0.0f, 0.0f, 2.0f});
  Init();
  Start();
  pet->UpdateFever(1.0f);
  Seconds(1.0);
  EXPECT_TRUE(pet->dead());
  EXPECT_EQ(battle->state(), BattleController::State_End);
  EXPECT_FALSE(battle->GetBattleResult()->win);
}

TEST_F(FinishLine, MultiplierStepsHideTheirEffectAndAreListed) {
  engine::Node* fx = world.CreateNode("HitFX");
  auto* step = Add<WinStepTrigger>("Step", "Default", {0.0f, 0.0f, 50.0f});
  step->hitFX = fx;
  Init();
  Frames(1);
  EXPECT_FALSE(fx->activeSelf());
  EXPECT_EQ(battle->winSteps(), std::vector<WinStepTrigger*>{step});
}

// A judging zone below the level controller and widgets entering it by hand, frame by frame.
class JudgingZone : public WorldLevelTest {
 protected:
  ResultColliderEntity* AddZone(bool win, ResultColliderEntity::ResultOverride override) {
    auto* zone = Add<ResultColliderEntity>(win ? "WinZone" : "LoseZone", "Default", {0.0f, 0.0f, 100.0f});
    zone->winCollider = win;
    zone->resultOverride = override;
    return zone;
  }
  // The widget stands at x = 5, z = 0, clear of the zone. Its starting state matters because the
  // zone's override decides whether a widget already judged may be judged again.
  CountingWidget* AddWidget(int state) {
    auto* widget = Add<CountingWidget>("Widget", "Widget", {5.0f, 0.0f, 0.0f}, false);
    widget->set_state(state);
    return widget;
  }
  static engine::Collider* ColliderOf(TriggerWidgetEntity* w) { return w->GetComponent<engine::BoxCollider>(); }
};

// One stay in a zone: the kind of zone, the state the widget brings in, how long it stays and the
// state it must have by then. The exit handler is not called, so endState is the state while still
// inside.
struct JudgeCase {
  bool winZone;
  ResultColliderEntity::ResultOverride override;
  int startState;
  double secondsInside;
  int endState;
};

class JudgingCases : public JudgingZone, public testing::WithParamInterface<JudgeCase> {};

TEST_P(JudgingCases, DeclaresAfterItsJudgeTime) {
  const JudgeCase& c = GetParam();
  ResultColliderEntity* zone = AddZone(c.winZone, c.override);
  CountingWidget* widget = AddWidget(c.startState);
  Frames(1);
  zone->OnTriggerEnter(ColliderOf(widget));
  Seconds(c.secondsInside);
  EXPECT_EQ(widget->state(), c.endState);
}

using RO = ResultColliderEntity;
using TW = TriggerWidgetEntity;
// The times bracket the delays: a losing zone has declared by 0.24 s, a winning one not yet at
// 2.18 s but by 2.24 s. FailOverrideWin lets a loss replace a win but not the reverse,
// WinOverrideFail lets a win replace a loss, and NoOveeride keeps the first verdict. Rows where a
// verdict must be refused wait well past the delay, 3.0 s or 1.0 s, so that a late one would show.
INSTANTIATE_TEST_SUITE_P(Cases, JudgingCases,
                         testing::Values(JudgeCase{false, RO::FailOverrideWin, TW::State_Normal, 0.24, TW::State_Lose},
                                         JudgeCase{true, RO::FailOverrideWin, TW::State_Normal, 2.18, TW::State_Normal},
                                         JudgeCase{true, RO::FailOverrideWin, TW::State_Normal, 2.24, TW::State_Win},
                                         JudgeCase{true, RO::WinOverrideFail, TW::State_Lose, 2.24, TW::State_Win},
                                         JudgeCase{true, RO::FailOverrideWin, TW::State_Lose, 3.0, TW::State_Lose},
                                         JudgeCase{true, RO::NoOveeride, TW::State_Lose, 3.0, TW::State_Lose},
                                         JudgeCase{false, RO::FailOverrideWin, TW::State_Win, 0.24, TW::State_Lose},
                                         JudgeCase{false, RO::NoOveeride, TW::State_Win, 1.0, TW::State_Win},
                                         JudgeCase{false, RO::FailOverrideWin, TW::State_Disactive, 1.0,
                                                   TW::State_Disactive}));

TEST_F(JudgingZone, AWidgetLeavesOnlyWithItsLastColliderAndAWinnerGoesBackInPlay) {
  // A trigger below the zone, there when the zone is created, relays to it as well.
  engine::Node* zoneNode = AddPiece("WinZone", "Default", {0.0f, 0.0f, 100.0f}, true);
  auto* relay = AddPiece("Relay", "Default", {0.0f, 0.0f, 100.0f}, true, Vector3(1.0f), zoneNode)
                    ->AddComponent<ColliderTrigger>();
  auto* zone = zoneNode->AddComponent<ResultColliderEntity>();
  zone->winCollider = true;
  CountingWidget* widget = AddWidget(TW::State_Normal);
  // The second collider hangs below the widget's own node, so the zone has to trace both back to
  // the same widget and list it once.
  engine::Collider* second = AddPiece("Paw", "Widget", Vector3(0.0f), false, Vector3(1.0f), widget->node())
                                 ->GetComponent<engine::BoxCollider>();
  std::vector<int> reported;
  // Stores the state at the moment of each report, so the final list shows order as well as count:
  // the win, then the return to normal on leaving.
  widget->onWidgetResult = [&](TriggerWidgetEntity* w) { reported.push_back(w->state()); };
  Frames(1);

  zone->OnTriggerEnter(ColliderOf(widget));
  relay->OnTriggerEnter(second);
  ASSERT_EQ(zone->widgets().size(), 1u);
  Seconds(2.3);
  EXPECT_EQ(widget->wins, 1);
  zone->OnTriggerExit(ColliderOf(widget));
  EXPECT_EQ(zone->widgets().size(), 1u) << "one of its colliders is still inside";
  relay->OnTriggerExit(second);
  EXPECT_TRUE(zone->widgets().empty());
  EXPECT_EQ(widget->state(), TW::State_Normal);
  EXPECT_EQ(reported, (std::vector<int>{TW::State_Win, TW::State_Normal}));
}

TEST_F(JudgingZone, ZoneSwitchesWithItsColliderAndIgnoresEntriesOutsideALevel) {
  ResultColliderEntity* zone = AddZone(false, RO::FailOverrideWin);
  EXPECT_TRUE(zone->active());
  zone->Disactive();
  EXPECT_FALSE(zone->active());
  zone->Active();
  EXPECT_TRUE(zone->active());

  // This zone has no level controller above it, so the entry must leave its list empty.
  auto* outside = world.CreateNode("Outside")->AddComponent<ResultColliderEntity>();
  CountingWidget* widget = AddWidget(TW::State_Normal);
  outside->OnTriggerEnter(ColliderOf(widget));
  EXPECT_TRUE(outside->widgets().empty());
}

}  // namespace
