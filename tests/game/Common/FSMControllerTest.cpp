/*
 * Checks a state machine that is driven by ticks. The first tick only enters a state; later ticks
 * update the current state and then look at its transitions, where a pending sign is tried before
 * plain conditions. States register themselves with the controller given to their constructor, and
 * transitions hang on the state they leave. The helper states write enter, update and exit into
 * one journal, so the tests can compare the exact order of hooks, even across two controllers.
 */
#include "Common/FSMController.h"
#include "Common/FSMState.h"
#include "Common/FSMTransition.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using testing_support::LogCapture;

// A state that writes its hooks into a shared journal.
class JournalState : public FSMState {
 public:
  // The base constructor registers the state with the controller, which is why some tests create
  // one and ignore the pointer.
  JournalState(FSMController* c, int id, std::vector<std::string>* journal)
      : FSMState(c), m_Id(id), m_Journal(journal) {}
  int stateId() const override { return m_Id; }
  void OnEnter(FSMState* pre) override { Note("enter", pre); }
  void Update(float) override {
    // The line is written before the hook runs, so an update stays on record even if the hook
    // switches state or deletes the machine.
    m_Journal->push_back("update " + std::to_string(m_Id));
    if (onUpdate) onUpdate();
  }
  void OnExit(FSMState* next) override { Note("exit", next); }
  std::function<void()> onUpdate;

 private:
  // Writes the hook, the own id and the other state's id, with "-" for none: "enter 1 -" is a
  // first entry, "exit 1 3" a change from 1 to 3.
  void Note(const char* what, FSMState* other) {
    m_Journal->push_back(std::string(what) + " " + std::to_string(m_Id) + " " +
                         (other ? std::to_string(other->stateId()) : "-"));
  }
  int m_Id;
  std::vector<std::string>* m_Journal;
};

// Reads its flag through a pointer, so a test can flip the condition after the transition is
// attached. The flag must outlive the ticks that check it.
class Cond : public FSMTransition {
 public:
  Cond(FSMState* to, const bool* when) : FSMTransition(to), m_When(when) {}
  bool Meet() override { return *m_When; }

 private:
  const bool* m_When;
};

// Overrides only the sign check, so it stays out of the condition pass and reacts to one sign
// value.
class OnSign : public FSMTransition {
 public:
  OnSign(FSMState* to, int sign) : FSMTransition(to), m_Accept(sign) {}
  bool MeetSign(int sign) override { return sign == m_Accept; }

 private:
  int m_Accept;
};

class Machine : public ::testing::Test {
 protected:
  JournalState* Add(int id) { return new JournalState(&fsm, id, &journal); }
  // Gives 0 when there is no current state, so test states use ids other than 0.
  int cur() const { return fsm.curState() ? fsm.curState()->stateId() : 0; }

  FSMController fsm;
  std::vector<std::string> journal;
};

TEST_F(Machine, FirstTickEntersTheDefaultStateOrTheFirstAddedWithoutUpdatingIt) {
  EXPECT_EQ(fsm.sign(), 0);
  fsm.Update(0.1f);  // no states: nothing
  EXPECT_EQ(fsm.curState(), nullptr);

  Add(1);
  JournalState* second = Add(2);
  FSMController other;
  new JournalState(&other, 7, &journal);
  // Without a default, this machine enters the first state it was given; the other one prefers its
  // default over state 1, which was added earlier.
  other.Update(0.1f);
  fsm.SetDefaultState(second);
  fsm.Update(0.1f);
  EXPECT_EQ(journal, (std::vector<std::string>{"enter 7 -", "enter 2 -"}));
  fsm.Update(0.1f);
  EXPECT_EQ(journal.back(), "update 2");
  EXPECT_EQ(other.curState()->stateId(), 7);
}

TEST_F(Machine, SignBeatsConditionFirstAddedWinsAndAConsumedSignIsReset) {
  bool always = true;
  JournalState* a = Add(1);
  JournalState* cond = Add(2);
  JournalState* firstSign = Add(3);
  JournalState* secondSign = Add(4);
  a->AddTransition(std::make_shared<Cond>(cond, &always));
  a->AddTransition(std::make_shared<OnSign>(firstSign, 9));
  a->AddTransition(std::make_shared<OnSign>(secondSign, 9));
  // This tick only enters state 1. Its transitions are first looked at in the next one, although
  // the condition already holds.
  fsm.Update(0);
  fsm.InputSign(9, "test");
  fsm.Update(0);
  EXPECT_EQ(cur(), 3);
  EXPECT_EQ(fsm.sign(), FSMController::SignNone);
  // The condition was attached first and is true, yet the sign wins. The old state is updated and
  // left before the new one is entered, and state 3 gets no update in that tick.
  EXPECT_EQ(journal, (std::vector<std::string>{"enter 1 -", "update 1", "exit 1 3", "enter 3 1"}));

  // Without a sign the condition fires; within conditions the first added wins too.
  FSMController second;
  JournalState* from = new JournalState(&second, 1, &journal);
  from->AddTransition(std::make_shared<Cond>(new JournalState(&second, 5, &journal), &always));
  from->AddTransition(std::make_shared<Cond>(new JournalState(&second, 6, &journal), &always));
  second.Update(0);
  second.Update(0);
  EXPECT_EQ(second.curState()->stateId(), 5);
}

TEST_F(Machine, PendingSignLifetime) {
  JournalState* idle = Add(1);
  JournalState* waiting = Add(2);
  JournalState* target = Add(3);
  bool go = false;
  idle->AddTransition(std::make_shared<Cond>(waiting, &go));
  waiting->AddTransition(std::make_shared<OnSign>(target, 4));
  fsm.Update(0);

  // Nobody in idle takes sign 4: it stays pending, a newer sign overwrites it.
  fsm.InputSign(8);
  fsm.InputSign(4);
  fsm.Update(0);
  EXPECT_EQ(cur(), 1);
  // A sign that no transition accepts survives the tick. The 8 is gone, because there is one slot
  // and not a queue.
  EXPECT_EQ(fsm.sign(), 4);
  // The condition fires and leaves the sign alone; the next state takes it on the next tick.
  go = true;
  fsm.Update(0);
  // At most one transition is taken per tick: state 2 would accept the waiting 4, but doesn't see
  // it until the next one.
  EXPECT_EQ(cur(), 2);
  EXPECT_EQ(fsm.sign(), 4);
  fsm.Update(0);
  EXPECT_EQ(cur(), 3);
  EXPECT_EQ(fsm.sign(), FSMController::SignNone);
}

TEST_F(Machine, ASignTransitionToTheCurrentStateConsumesTheSignWithoutAChange) {
  JournalState* a = Add(1);
  a->AddTransition(std::make_shared<OnSign>(a, 2));
  fsm.Update(0);
  fsm.InputSign(2);
  fsm.Update(0);
  // A transition to the state already current causes neither exit nor enter, so a state can't
  // restart itself this way.
  EXPECT_EQ(journal, (std::vector<std::string>{"enter 1 -", "update 1"}));
  EXPECT_EQ(fsm.sign(), FSMController::SignNone);
}

TEST_F(Machine, TransitionsAreCheckedOnTheStateCurrentAfterItsUpdate) {
  bool always = true;
  JournalState* a = Add(1);
  JournalState* b = Add(2);
  JournalState* fromA = Add(3);
  JournalState* fromB = Add(4);
  a->AddTransition(std::make_shared<Cond>(fromA, &always));
  b->AddTransition(std::make_shared<Cond>(fromB, &always));
  // The update itself moves the machine from 1 to 2. Transitions are then read from state 2, which
  // leads to 4; reading them from the state that was updated would lead to 3.
  a->onUpdate = [&] { fsm.SetCurState(b); };
  fsm.Update(0);
  fsm.Update(0);
  EXPECT_EQ(cur(), 4);
}

TEST_F(Machine, RefusedTargetsAndTransitionsAreLoggedAndSkipped) {
  LogCapture log;
  JournalState* a = Add(1);
  FSMController other;
  JournalState* foreign = new JournalState(&other, 42, &journal);
  fsm.Update(0);
  fsm.SetCurState(nullptr);
  // State 42 belongs to another controller, so this one doesn't find it and stays where it is.
  fsm.SetCurState(foreign);
  a->AddTransition(std::make_shared<FSMTransition>(a, nullptr));
  a->AddTransition(nullptr);
  // With neither end given there is no state to take a controller from, so it stays null.
  FSMTransition orphan(nullptr, nullptr);
  EXPECT_EQ(orphan.controller(), nullptr);
  EXPECT_EQ(cur(), 1);
  EXPECT_TRUE(a->transitions().empty());
  EXPECT_EQ(log.texts(),
            (std::vector<std::string>{"DoTransition targetState == null ", "cannot find state:42", "toState == null",
                                      "toState == null", "fromState == null && toState == null"}));
}

TEST_F(Machine, TransitionsTakeTheirControllerFromTheFromStateElseTheToState) {
  JournalState* a = Add(1);
  FSMController other;
  JournalState* foreign = new JournalState(&other, 2, &journal);
  EXPECT_EQ(FSMTransition(foreign).controller(), &other);
  // The from state wins when the two ends belong to different machines.
  EXPECT_EQ(FSMTransition(a, foreign).controller(), &fsm);
  // One transition object may leave from several states; it remembers the last.
  bool always = true;
  JournalState* b = Add(3);
  auto shared = std::make_shared<Cond>(foreign, &always);
  a->AddTransition(shared);
  b->AddTransition(shared);
  EXPECT_EQ(shared->fromState(), b);
  // The shared transition now names b as its origin, but it also stays in a's list and still fires
  // from there.
  EXPECT_EQ(a->CheckTransition(), shared.get());
}

TEST_F(Machine, DeleteForgetsEverything) {
  JournalState* a = Add(1);
  fsm.SetDefaultState(a);
  fsm.Update(0);
  fsm.Delete();
  EXPECT_TRUE(fsm.allStates().empty());
  EXPECT_EQ(fsm.curState(), nullptr);
  EXPECT_EQ(fsm.defaultState, nullptr);
  // With the default cleared and no states left, a tick has nothing to enter; the controller
  // itself stays usable, as the next part shows.
  fsm.Update(0);
  EXPECT_EQ(fsm.curState(), nullptr);

  // Even from inside the running state's own update.
  JournalState* b = Add(2);
  b->onUpdate = [&] { fsm.Delete(); };
  fsm.Update(0);
  // This tick runs the hook, so the current state disappears between its update and the transition
  // check; the controller has to cope with having none by then.
  fsm.Update(0);
  EXPECT_EQ(fsm.curState(), nullptr);
  EXPECT_TRUE(fsm.allStates().empty());
}

}  // namespace
