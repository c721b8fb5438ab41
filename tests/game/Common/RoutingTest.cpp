/*
 * Checks the order in which two routers call their processors. MultiStateRouting takes a list of
 * items per pass, picks a processor by each item's class and compares the list with the previous
 * pass to decide who is entered, continued or exited. StateRouting holds a single current state
 * number and switches processors when another is asked for. Recording processors write their calls
 * into a shared list, so order across processors can be compared as well as the calls themselves.
 */
#include "Common/MultiStateRouting.h"
#include "Common/StateRouting.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <typeindex>
#include <vector>

namespace {

using testing_support::LogCapture;

// The virtual destructor makes the type polymorphic, so typeid on an Item reference yields the
// derived class, which is the key processors are registered under.
struct Item {
  explicit Item(std::string n) : name(std::move(n)) {}
  virtual ~Item() = default;
  std::string name;
};
struct Fire : Item {
  using Item::Item;
};
struct Ice : Item {
  using Item::Item;
};
// Never given a processor, to stand for a class the routing does not know.
struct Stray : Item {
  using Item::Item;
};

// Writes "<tag> enter|process|exit <item>" for the items it sees.
class Recorder : public MultiStateProcessor<Item> {
 public:
  // The output list is not owned and must outlive the calls made to the recorder.
  Recorder(std::string tag, std::vector<std::string>* out) : m_Tag(std::move(tag)), m_Out(out) {}
  void OnEnter(Item& item) override { m_Out->push_back(m_Tag + " enter " + item.name); }
  void BuffProcess(Item& item) override { m_Out->push_back(m_Tag + " process " + item.name); }
  void OnExit(Item& item) override { m_Out->push_back(m_Tag + " exit " + item.name); }

 private:
  std::string m_Tag;
  std::vector<std::string>* m_Out;
};

// Both recorders write to the same list, which shows the order of calls between classes. The
// routing keeps its previous items from one Pass to the next, so the passes within a test build on
// each other.
class MultiRouting : public ::testing::Test {
 protected:
  void SetUp() override {
    routing.AddProcessor(typeid(Fire), std::make_shared<Recorder>("fire", &calls));
    routing.AddProcessor(typeid(Ice), std::make_shared<Recorder>("ice", &calls));
    routing.AddProcessor(typeid(Fire), std::make_shared<Recorder>("second", &calls));  // ignored
  }
  // Empties the list first, so the result holds only the calls of this pass.
  std::vector<std::string> Pass(const std::vector<std::shared_ptr<Item>>& items) {
    calls.clear();
    routing.Process(items);
    return calls;
  }

  MultiStateRouting<Item> routing;
  std::vector<std::string> calls;
  std::shared_ptr<Item> f1 = std::make_shared<Fire>("f1"), f2 = std::make_shared<Fire>("f2"),
                        i1 = std::make_shared<Ice>("i1");
};

using Calls = std::vector<std::string>;

// Each item is entered and processed before the next one is looked at, and exits come after the
// whole list was routed.
TEST_F(MultiRouting, EntersProcessesAndExitsByClassInPassOrder) {
  // Three registrations were made, but the second one for Fire was ignored.
  EXPECT_EQ(routing.BuffActionDict().size(), 2u);
  EXPECT_EQ(Pass({f1, i1}), (Calls{"fire enter f1", "fire process f1", "ice enter i1", "ice process i1"}));
  EXPECT_EQ(Pass({f1, i1}), (Calls{"fire process f1", "ice process i1"}));
  // A second item of a class is its surplus and is entered; the first continues.
  EXPECT_EQ(Pass({f1, i1, f2}), (Calls{"fire process f1", "ice process i1", "fire enter f2", "fire process f2"}));
  // Pairing is by class: f1 leaving pairs f2 with the previous f1, and the previous f2 is the one exited.
  EXPECT_EQ(Pass({i1, f2}), (Calls{"ice process i1", "fire process f2", "fire exit f2"}));
  // An empty pass exits everything once, and then nothing is left to exit.
  EXPECT_EQ(Pass({}), (Calls{"ice exit i1", "fire exit f2"}));
  EXPECT_EQ(Pass({}), Calls{});
}

// Routing stops at the unknown item: i1 behind it is not processed, and nobody is exited although
// the pass is incomplete.
TEST_F(MultiRouting, AnUnregisteredClassEndsThePassAndKeepsThePreviousItems) {
  LogCapture log;
  auto stray = std::make_shared<Stray>("s");
  Pass({f1, i1});
  EXPECT_EQ(Pass({f1, stray, i1}), (Calls{"fire process f1"}));
  EXPECT_EQ(Pass({stray}), Calls{});
  EXPECT_EQ(log.texts(), (std::vector<std::string>{"not ContainsKey:Stray", "not ContainsKey:Stray"}));
  // Still {f1, i1} from the last complete pass: both continue.
  EXPECT_EQ(Pass({f1, i1}), (Calls{"fire process f1", "ice process i1"}));
}

// The router must work on the caller's list itself and check its length at each step. Since
// push_back may move the elements, iterators or references kept across OnEnter would become
// invalid.
TEST_F(MultiRouting, AnItemAddedWhileTheListIsRoutedIsSeenInTheSamePass) {
  std::vector<std::shared_ptr<Item>> list{f1};
  class Spawner : public MultiStateProcessor<Item> {
   public:
    // A local class cannot use the variables of the enclosing test, so both lists are handed in as
    // pointers.
    Spawner(std::vector<std::shared_ptr<Item>>* list, std::vector<std::string>* out) : m_List(list), m_Out(out) {}
    void OnEnter(Item&) override { m_List->push_back(std::make_shared<Ice>("spawned")); }
    void BuffProcess(Item& item) override { m_Out->push_back("spawner process " + item.name); }

   private:
    std::vector<std::shared_ptr<Item>>* m_List;
    std::vector<std::string>* m_Out;
  };
  // A separate router is needed because the fixture's already has a processor for Fire and would
  // ignore the spawner.
  MultiStateRouting<Item> spawning;
  spawning.AddProcessor(typeid(Fire), std::make_shared<Spawner>(&list, &calls));
  spawning.AddProcessor(typeid(Ice), std::make_shared<Recorder>("ice", &calls));
  spawning.Process(list);
  EXPECT_EQ(calls, (Calls{"spawner process f1", "ice enter spawned", "ice process spawned"}));
}

class StateRecorder : public StateProcessor<std::vector<std::string>*> {
 public:
  explicit StateRecorder(std::string tag) : m_Tag(std::move(tag)) {}
  void OnEnter(std::vector<std::string>* out, const std::any& param) override { Note(out, "enter", param); }
  void ActionProcess(std::vector<std::string>* out, const std::any& param) override { Note(out, "process", param); }
  void OnExit(std::vector<std::string>* out, const std::any& param) override { Note(out, "exit", param); }

 private:
  // A parameter has to hold exactly a std::string; for any other type, even a character pointer,
  // any_cast throws. An empty parameter adds nothing to the line.
  void Note(std::vector<std::string>* out, const char* what, const std::any& param) {
    out->push_back(m_Tag + " " + what + (param.has_value() ? " " + std::any_cast<std::string>(param) : ""));
  }
  std::string m_Tag;
};

// On a change the new state is entered and processed before the old one is exited. The old state's
// exit receives the parameter of the call that replaced it, hence "one exit p".
TEST(StateRoutingTest, EntersOnceProcessesEveryCallAndExitsTheOldStateLast) {
  LogCapture log;
  StateRouting<std::vector<std::string>*> routing;
  routing.AddStateProcessor(1, std::make_shared<StateRecorder>("one"));
  routing.AddStateProcessor(2, std::make_shared<StateRecorder>("two"));
  routing.AddStateProcessor(1, std::make_shared<StateRecorder>("ignored"));
  std::vector<std::string> out;
  routing.StateProcess(&out, 1);
  routing.StateProcess(&out, 1);
  routing.StateProcess(&out, 7);  // unknown: logged, the current state stays
  routing.StateProcess(&out, 2, std::string("p"));
  EXPECT_EQ(out, (std::vector<std::string>{"one enter", "one process", "one process", "two enter p", "two process p",
                                           "one exit p"}));
  EXPECT_EQ(log.texts(), (std::vector<std::string>{"not ContainsKey:7"}));
  EXPECT_EQ(routing.processorDict().size(), 2u);
}

}  // namespace
