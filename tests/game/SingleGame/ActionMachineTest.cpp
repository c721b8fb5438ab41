/*
 * Runs the role state machine tick by tick and checks which state it is in, when a timed state
 * acts and when it ends. Input arrives as a sign on the role; the wildcard state's transitions are
 * tried from whatever state is current, and a state's own transitions lead out of it. Timed states
 * follow the battle clock, which stands at 0 until the battle starts, while the machine itself
 * ticks regardless. A frame lasts 0.0625 s, a binary fraction, so the sums of frame times are
 * exact.
 */
#include "Common/RoleCtrl.h"
#include "RoleTestWorld.h"
#include "SingleGame/ActionStateAttack.h"
#include "SingleGame/ActionStateByHit.h"
#include "SingleGame/ActionStateDie.h"
#include "SingleGame/ActionStateIdle.h"
#include "SingleGame/ActionTransition.h"
#include "SingleGame/AnyState.h"
#include "SingleGame/RagdollCtrl.h"
#include "UtilityShared/StringOf.h"
#include "engine/anim/Animator.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// An attack that counts its blows.
class CountingAttack : public ActionStateAttack {
 public:
  using ActionStateAttack::ActionStateAttack;
  void OnExecute() override { ++executed; }
  int executed = 0;
};

class CountingByHit : public ActionStateByHit {
 public:
  using ActionStateByHit::ActionStateByHit;
  void OnExecute() override { ++executed; }
  int executed = 0;
};

// An untimed state with an id of the game's own; it notes the state just left at every late step.
class WinState : public ActionState {
 public:
  using ActionState::ActionState;
  // The same number serves as the sign that leads here, through the SignTransition in the fixture.
  int stateId() const override { return 6; }
  void LateUpdate(float deltaTime) override {
    ActionState::LateUpdate(deltaTime);
    // The previous state is readable just within the tick of the change, so it has to be noted
    // from inside the tick; a test looking after the frame would find null.
    seenPre.push_back(actionFSM()->preAction());
  }
  std::vector<ActionState*> seenPre;
};

// The framework's states wired like a role's graph: signs 3 and 4 and death from anywhere, the
// timed states back to idle, the dead back to idle once revived.
TEST(ActionStateStatic, GetRealFrameCountScalesFrom30FramesASecondAndTruncatesTowardsZero) {
  struct Case {
    int frames, fps, real;
  };
  // The result is frames * fps / 30 without its fraction: 7 * 45 / 30 = 10.5 gives 10, and -10.5
  // gives -10, not -11.
  const Case cases[] = {{10, 60, 20}, {7, 45, 10}, {-7, 45, -10}, {9, 20, 6}, {3, 0, 0}, {30, 30, 30}};
  for (const auto& c : cases) EXPECT_EQ(ActionState::GetRealFrameCount(c.frames, c.fps), c.real);
}

class ActionMachine : public RoleTestWorld {
 protected:
  ActionMachine() {
    auto machine = std::make_unique<PlayerActionFSM>(battle, role);
    // The raw pointer stays good after the machine moves into the role, because the move hands
    // over the same object.
    fsm = machine.get();
    // A state registers itself with the machine passed to it, and the machine owns it from then
    // on, so none of these is deleted here.
    idle = new ActionStateIdle(fsm);
    attack = new CountingAttack(fsm);
    byHit = new CountingByHit(fsm);
    die = new ActionStateDie(fsm);
    win = new WinState(fsm);
    // The wildcard gets the hit transition ahead of the death one; a role that is hit and killed
    // at once passes through them in this order.
    auto any2ByHit = std::make_shared<Any2ByHitTransition>(byHit);
    fsm->anyState()->AddTransition(any2ByHit);
    fsm->anyState()->AddTransition(std::make_shared<Any2DieTransition>(die));
    fsm->anyState()->AddTransition(std::make_shared<SignTransition>(ActionStateType::attack, attack));
    fsm->anyState()->AddTransition(std::make_shared<SignTransition>(6, win));
    idle->AddTransition(any2ByHit);  // shared with the wildcard, as a running role's graph does
    attack->AddTransition(std::make_shared<ProgressActionTransition>(attack, idle));
    byHit->AddTransition(std::make_shared<ProgressActionTransition>(byHit, idle));
    die->AddTransition(std::make_shared<Die2IdleTransition>(die, idle));
    fsm->SetDefaultState(idle);
    role->SetMachine(std::move(machine));
    // The maximum comes before the revival, because Revive fills the health up to it.
    role->maxHp = 100;
    role->Revive({});
  }
  // Returns 0 when the role has no current state; the ids compared in these tests are other
  // numbers.
  int cur() const { return role->curAction() ? role->curAction()->stateId() : 0; }

  PlayerActionFSM* fsm;
  ActionStateIdle* idle;
  CountingAttack* attack;
  CountingByHit* byHit;
  ActionStateDie* die;
  WinState* win;
};

TEST_F(ActionMachine, StatesKnowTheirMachineRoleAndBattleAndAreFoundByExactClass) {
  EXPECT_EQ(fsm->allStates().front().get(), fsm->anyState());
  EXPECT_EQ(fsm->anyState()->stateId(), -1);
  EXPECT_EQ(fsm->GetAction<ActionStateIdle>(), idle);
  EXPECT_EQ(fsm->GetAction<CountingAttack>(), attack);
  EXPECT_EQ(fsm->GetAction<ActionStateAttack>(), nullptr);  // only subclasses of it are there
  EXPECT_EQ(attack->actionFSM(), fsm);
  EXPECT_EQ(attack->role(), role);
  EXPECT_EQ(attack->battleContoller(), battle);
  EXPECT_EQ(fsm->battleContoller(), battle);

  // Without a default state the first state added, the wildcard, is entered.
  PlayerActionFSM bare(battle, role);
  // The constructor adds the state to the machine, after the wildcard that the machine already
  // holds at the front of its list.
  new ActionStateIdle(&bare);
  bare.Update(0);
  EXPECT_EQ(bare.curState(), bare.anyState());

  // Under a plain controller a state has no role, and the battle clock reads 0.
  FSMController plain;
  auto* lone = new ActionStateIdle(&plain);
  EXPECT_EQ(lone->actionFSM(), nullptr);
  EXPECT_EQ(lone->role(), nullptr);
  EXPECT_EQ(lone->curTime(), 0.0f);
}

TEST_F(ActionMachine, AttackExecutesAtTheFirstTickPastItsExecuteTimeAndReturnsAfterItsLength) {
  battle->GameStart();
  Frames(1);
  EXPECT_EQ(cur(), ActionStateType::idle);
  // The sign is just stored here; the machine looks at it on its next tick.
  role->InputActionSign(ActionStateType::attack);
  Frames(1);  // the wildcard takes the sign at 0.125 s; entering a timed state drops it
  ASSERT_EQ(cur(), ActionStateType::attack);
  EXPECT_EQ(fsm->sign(), FSMController::SignNone);
  EXPECT_EQ(attack->totalTime(), 0.4f);
  Frames(3);  // 0.1875 s in the state
  EXPECT_EQ(attack->executed, 0);
  Frames(1);  // 0.25 s
  EXPECT_EQ(attack->executed, 1);
  // 0.25 s of a length of 0.4 s gives 0.625.
  EXPECT_FLOAT_EQ(attack->progress(), 0.625f);
  Frames(2);  // 0.375 s
  EXPECT_EQ(cur(), ActionStateType::attack);
  EXPECT_FALSE(attack->finished());
  // The length of 0.4 s falls between two frames, 0.375 and 0.4375, so the state ends on the later
  // one.
  Frames(1);  // 0.4375 s: finished, back to idle
  EXPECT_EQ(cur(), ActionStateType::idle);
  EXPECT_EQ(attack->executed, 1);
}

TEST_F(ActionMachine, ByHitStopsTheRoleExecutesAtOnceAndFinishesAtExactlyHalfASecond) {
  battle->GameStart();
  Frames(1);
  // The role is set moving first, so that the zero vector below shows that entering the hit state
  // stopped it.
  role->Move({1, 0, 0}, 3);
  role->InputActionSign(ActionStateType::byHit);
  Frames(1);
  ASSERT_EQ(cur(), ActionStateType::byHit);
  EXPECT_EQ(role->moveVec(), engine::Vector3(0.0f));
  // The tick of entry does not execute; the next one does, with no wait as in the attack.
  EXPECT_EQ(byHit->executed, 0);
  Frames(1);
  EXPECT_EQ(byHit->executed, 1);
  Frames(6);  // 0.4375 s in the state
  EXPECT_EQ(cur(), ActionStateType::byHit);
  // Eight frames of 0.0625 s make 0.5 without rounding, so this also checks that the end counts as
  // reached when the time equals the length.
  Frames(1);  // 0.5 s exactly
  EXPECT_EQ(cur(), ActionStateType::idle);
}

TEST_F(ActionMachine, TimedStatesStandStillBeforeTheBattleStarts) {
  Frames(1);
  role->InputActionSign(ActionStateType::attack);
  // 40 frames are 2.5 s of engine time, well past the attack's 0.4 s, yet the battle clock has not
  // moved. The sign is still taken, since changing states needs no clock.
  Frames(40);
  EXPECT_EQ(cur(), ActionStateType::attack);
  EXPECT_EQ(attack->executed, 0);
  EXPECT_EQ(attack->curTime(), 0.0f);
}

TEST_F(ActionMachine, AWildcardSignIntoAnUntimedStateStaysPendingAndIsIgnoredThere) {
  Frames(1);
  role->InputActionSign(6);
  Frames(1);
  EXPECT_EQ(cur(), 6);
  EXPECT_EQ(fsm->sign(), 6);
  EXPECT_EQ(fsm->preAction(), nullptr);  // only valid within the tick of the change
  Frames(3);
  EXPECT_EQ(cur(), 6);
  EXPECT_EQ(fsm->sign(), 6);
  // Four late steps, one in the tick of the change and three after it. A second idle or a win in
  // the list would mean that the pending sign had entered the state again.
  EXPECT_EQ(win->seenPre, (std::vector<ActionState*>{idle, nullptr, nullptr, nullptr}));
}

TEST_F(ActionMachine, DeathFromAnyStateShowsTheRagdollAndARevivalLeadsBackToIdle) {
  // The callback outfits the node with a ragdoll controller and its two child models before the
  // role is used.
  RoleTestsRole* withRagdoll = AddRole("Ragdolled", [&](engine::Node* n) {
    auto* ragdoll = n->AddComponent<RagdollCtrl>();
    ragdoll->normalGo = world.CreateNode("normal", n);
    ragdoll->ragdollGo = world.CreateNode("ragdoll", n);
  });
  EXPECT_FALSE(withRagdoll->ragdollCtrl()->showingRagdoll());
  auto machine = std::make_unique<PlayerActionFSM>(battle, withRagdoll);
  auto* standing = new ActionStateIdle(machine.get());
  auto* dead = new ActionStateDie(machine.get());
  machine->anyState()->AddTransition(std::make_shared<Any2DieTransition>(dead));
  dead->AddTransition(std::make_shared<Die2IdleTransition>(dead, standing));
  machine->SetDefaultState(standing);
  PlayerActionFSM* m = machine.get();
  withRagdoll->SetMachine(std::move(machine));
  withRagdoll->maxHp = 40;
  withRagdoll->Revive({});
  Frames(1);
  withRagdoll->ReceiveDamage(nullptr, 40);
  // Damage changes the health alone; the death transition reads it when the machine next ticks.
  EXPECT_EQ(m->curState(), standing);  // decided on the next tick, not by the damage
  log.Clear();
  Frames(1);
  EXPECT_EQ(m->curState(), dead);
  EXPECT_TRUE(withRagdoll->ragdollCtrl()->showingRagdoll());
  // The time in the expected text is read after the frame and still equals the time at which the
  // state was entered.
  EXPECT_EQ(log.texts(), (std::vector<std::string>{"进入死亡状态  :" + str::Of(engine::Time::time())}));
  // The role stays dead for as long as it is not revived; the way back to idle depends on the
  // revival, not on time spent.
  Frames(2);
  EXPECT_EQ(m->curState(), dead);
  withRagdoll->Revive({});
  Frames(1);
  EXPECT_EQ(m->curState(), standing);
  EXPECT_EQ(withRagdoll->hp(), 40);
}

TEST_F(ActionMachine, TheFrameworkStatesDriveTheModelsAnimator) {
  PutRole("Roles/01/01");
  role->Init(1, 0, 0.5f, 1.0f, 1.0f, false);
  engine::Animator* animator = role->rc()->roleAnim()->animator();
  ASSERT_NE(animator, nullptr);
  // A value that none of the checked states sets, so the 1 below must have been written by
  // entering idle.
  animator->SetInteger("State", 0);
  battle->GameStart();
  Frames(1);
  EXPECT_EQ(animator->GetInteger("State"), 1);  // idle
  role->InputActionSign(ActionStateType::attack);
  Frames(1);
  EXPECT_TRUE(animator->GetBool("Attack"));
  // 7 * 0.0625 = 0.4375 s outlasts the attack, so the machine is idle again before the hit.
  Frames(7);
  ASSERT_EQ(cur(), ActionStateType::idle);
  role->InputActionSign(ActionStateType::byHit);
  Frames(1);
  EXPECT_TRUE(animator->GetBool("Hurt"));
  role->ReceiveDamage(nullptr, 100);
  // The hit state has run for no more than a tick here; the wildcard's death transition does not
  // wait for it to finish.
  Frames(1);
  ASSERT_EQ(cur(), ActionStateType::die);
  EXPECT_EQ(animator->GetInteger("State"), 5);
}

TEST_F(ActionMachine, AKillingHitPassesThroughTheHitStateAndDiesInTheSameTick) {
  battle->GameStart();
  Frames(1);
  role->ReceiveDamage(nullptr, 100);
  role->InputActionSign(ActionStateType::byHit);
  // One frame covers both changes: the sign leads into the hit state, which drops it, and the
  // missing health then leads on to death.
  Frames(1);
  EXPECT_EQ(cur(), ActionStateType::die);
  EXPECT_EQ(fsm->sign(), FSMController::SignNone);
}

}  // namespace
