/*
 * Pins down when the World calls component hooks and in what order, along with references, lookups
 * and messages. Recorders append "label:Hook" entries to one shared log; a typical test builds
 * nodes, runs frames, then takes the log and compares it with the full expected sequence. Taking
 * also empties it, so an expectation covers what has happened since the previous one. Small
 * component classes further down write to the same log or keep their own record of calls, to cover
 * classes that override some hooks and not others.
 */
#include "engine/core/ReflectionJson.h"
#include "engine/core/World.h"
#include "support/HookRecorder.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

using namespace engine;
using testing_support::HookRecorder;
using testing_support::LogCapture;

namespace testing_support {
ENGINE_REGISTER_COMPONENT(HookRecorder) { ENGINE_FIELD(label); }
}  // namespace testing_support

namespace {

using Log = std::vector<std::string>;

class Lifecycle : public ::testing::Test {
 protected:
  // The log is static and outlives the fixture, so entries left by an earlier test must go.
  void SetUp() override { HookRecorder::Log().clear(); }
  Log Take() {
    Log l = HookRecorder::Log();
    HookRecorder::Log().clear();
    return l;
  }
  HookRecorder* AddRecorder(Node* n, std::string label) {
    auto* r = n->AddComponent<HookRecorder>();
    r->label = label;  // set after Awake/OnEnable ran under the default label
    return r;
  }
  // The clock advances 0.02 s a frame, which is exactly one fixed step, so the expected logs have
  // one FixedUpdate per frame.
  World world{std::make_unique<SimulatedClock>(0.02)};
};

TEST_F(Lifecycle, AddingToAnActiveNodeAwakesAndEnablesAtOnceThenStartsBeforeTheFirstStep) {
  Node* n = world.CreateNode("n");
  n->AddComponent<HookRecorder>();
  EXPECT_EQ(Take(), (Log{"r:Awake", "r:OnEnable"}));
  world.Frame();  // 0.02 s: exactly one fixed step
  EXPECT_EQ(Take(), (Log{"r:Start", "r:FixedUpdate", "r:Update", "r:LateUpdate"}));
  world.Frame();
  EXPECT_EQ(Take(), (Log{"r:FixedUpdate", "r:Update", "r:LateUpdate"}));
}

TEST_F(Lifecycle, HooksOnAnInactiveNodeWaitForItsFirstActivation) {
  Node* parent = world.CreateNode("p");
  parent->SetActive(false);
  Node* child = world.CreateNode("c", parent);
  child->AddComponent<HookRecorder>();
  world.Frame();
  EXPECT_TRUE(Take().empty());
  EXPECT_FALSE(child->activeInHierarchy());
  EXPECT_TRUE(child->activeSelf());
  parent->SetActive(true);
  EXPECT_EQ(Take(), (Log{"r:Awake", "r:OnEnable"}));
}

TEST_F(Lifecycle, DisabledComponentIsAwokenButNotEnabledAndStartsOnlyWhenEnabled) {
  Node* n = world.CreateNode("n");
  // Switched off first, so that the component can be disabled before its Awake runs; on an active
  // node, Awake and OnEnable would have run inside AddComponent.
  n->SetActive(false);
  auto* r = n->AddComponent<HookRecorder>();
  r->SetEnabled(false);
  n->SetActive(true);
  EXPECT_EQ(Take(), (Log{"r:Awake"}));
  world.Frame();
  EXPECT_TRUE(Take().empty());
  r->SetEnabled(true);
  world.Frame();
  EXPECT_EQ(Take(), (Log{"r:OnEnable", "r:Start", "r:FixedUpdate", "r:Update", "r:LateUpdate"}));
}

TEST_F(Lifecycle, DeactivatingDisablesTheSubtreeAndReactivatingDoesNotStartAgain) {
  Node* p = world.CreateNode("p");
  Node* c = world.CreateNode("c", p);
  AddRecorder(p, "p");
  AddRecorder(c, "c");
  world.Frame();
  Take();
  p->SetActive(false);
  EXPECT_EQ(Take(), (Log{"p:OnDisable", "c:OnDisable"}));
  world.Frame();
  EXPECT_TRUE(Take().empty());
  p->SetActive(true);
  world.Frame();
  // A stage finishes for both components before the next begins, parent ahead of child. There is
  // no Start, as both have started already.
  EXPECT_EQ(Take(), (Log{"p:OnEnable", "c:OnEnable", "p:FixedUpdate", "c:FixedUpdate", "p:Update", "c:Update",
                         "p:LateUpdate", "c:LateUpdate"}));
}

TEST_F(Lifecycle, ComponentAddedDuringUpdateStartsAndUpdatesFromTheNextFrame) {
  Node* n = world.CreateNode("n");
  auto* host = AddRecorder(n, "host");
  // Without this flag, host would add another recorder at each of its later updates.
  bool added = false;
  Take();
  host->onHook = [&](const std::string& hook) {
    if (hook == "Update" && !added) {
      added = true;
      AddRecorder(n, "late");
    }
  };
  world.Frame();
  // The newcomer's Awake/OnEnable ran under the default label before it was renamed.
  EXPECT_EQ(Take(), (Log{"host:Start", "host:FixedUpdate", "host:Update", "r:Awake", "r:OnEnable", "host:LateUpdate"}));
  // late missed the LateUpdate of the frame it was added in, because it had not started; its Start
  // now opens the frame.
  world.Frame();
  EXPECT_EQ(Take(), (Log{"late:Start", "host:FixedUpdate", "late:FixedUpdate", "host:Update", "late:Update",
                         "host:LateUpdate", "late:LateUpdate"}));
}

TEST_F(Lifecycle, DestroyAtEndOfFrameKeepsTheTargetUntilThenAndRunsHooksChildrenIncluded) {
  Node* p = world.CreateNode("p");
  Node* c = world.CreateNode("c", p);
  AddRecorder(p, "p");
  auto* cr = AddRecorder(c, "c");
  Ref<Node> pref = p, cref = c;
  Ref<HookRecorder> rref = cr;
  world.Frame();
  Take();
  // Queues the destruction: the frame below still runs the per-frame hooks of both nodes, then
  // OnDisable for the whole subtree, and OnDestroy after that.
  world.Destroy(p);
  EXPECT_TRUE(pref);  // still there until the frame ends
  world.Frame();
  EXPECT_EQ(Take(), (Log{"p:FixedUpdate", "c:FixedUpdate", "p:Update", "c:Update", "p:LateUpdate", "c:LateUpdate",
                         "p:OnDisable", "c:OnDisable", "p:OnDestroy", "c:OnDestroy"}));
  EXPECT_FALSE(pref);
  EXPECT_FALSE(cref);
  EXPECT_FALSE(rref);
  EXPECT_TRUE(world.roots().empty());
}

TEST_F(Lifecycle, DestroyImmediateNullsReferencesAtOnceEvenFromInsideAHook) {
  Node* n = world.CreateNode("n");
  Node* other = world.CreateNode("other");
  auto* r = AddRecorder(n, "n");
  AddRecorder(other, "o");
  Ref<Node> oref = other;
  Take();
  // The callback runs inside n's Update, which comes before o's. So o is gone before its turn and
  // logs no Update, and n, gone as well, logs no LateUpdate.
  r->onHook = [&](const std::string& hook) {
    if (hook == "Update") {
      world.DestroyImmediate(oref.get());
      EXPECT_FALSE(oref);
      world.DestroyImmediate(n);  // itself: memory must stay valid until this hook returns
      EXPECT_TRUE(r->destroyed());
    }
  };
  world.Frame();
  EXPECT_EQ(Take(), (Log{"n:Start", "o:Start", "n:FixedUpdate", "o:FixedUpdate", "n:Update", "o:OnDisable",
                         "o:OnDestroy", "n:OnDisable", "n:OnDestroy"}));
  EXPECT_TRUE(world.roots().empty());
}

TEST_F(Lifecycle, DestroyingAComponentLeavesTheNodeAndDelayedDestroyWaitsScaledTime) {
  Node* n = world.CreateNode("n");
  auto* r = AddRecorder(n, "r");
  Take();
  world.DestroyImmediate(r);
  EXPECT_EQ(Take(), (Log{"r:OnDisable", "r:OnDestroy"}));
  EXPECT_EQ(n->GetComponent<HookRecorder>(), nullptr);
  EXPECT_EQ(n->components().size(), 1u);  // the transform stays

  Ref<Node> nref = n;
  // Due after 0.05 s: two frames make 0.04 s and leave the node alone, the third reaches 0.06 s.
  world.Destroy(n, 0.05f);
  world.RunFrames(2);  // 0.04 s
  EXPECT_TRUE(nref);
  world.Frame();
  EXPECT_FALSE(nref);
}

TEST_F(Lifecycle, DisablingStopsHooksButNotOnOtherComponents) {
  Node* n = world.CreateNode("n");
  auto* a = AddRecorder(n, "a");
  AddRecorder(n, "b");
  world.Frame();
  Take();
  a->SetEnabled(false);
  world.Frame();
  EXPECT_EQ(Take(), (Log{"a:OnDisable", "b:FixedUpdate", "b:Update", "b:LateUpdate"}));
}

TEST_F(Lifecycle, AThrowingHookIsLoggedAndTheFrameGoesOn) {
  struct Case {
    std::function<void()> fail;
    const char* error;
  };
  // The two cases differ in what is thrown: a std::exception supplies its own text, whereas an int
  // has none and is reported as unknown.
  for (const Case& c : {Case{[] { throw std::runtime_error("boom"); }, "Update of HookRecorder on 'n/m' failed: boom"},
                        Case{[] { throw 42; }, "Update of HookRecorder on 'n/m' failed: unknown exception"}}) {
    SCOPED_TRACE(c.error);
    Node* n = world.CreateNode("n");
    auto* a = AddRecorder(world.CreateNode("m", n), "a");
    AddRecorder(a->node(), "b");
    world.Frame();
    // Set after a first frame, so that Start is out of the way and the log below holds just the
    // per-frame hooks.
    a->onHook = [&c](const std::string& hook) {
      if (hook == "Update") c.fail();
    };
    Take();
    LogCapture capture;
    world.Frame();
    // Exactly one line, which names the hook, the component and the node's path.
    EXPECT_EQ(capture.texts(), Log{std::string("engine: error: ") + c.error});
    // a logs its Update before the callback throws. The failure costs neither b its Update nor a
    // its LateUpdate.
    EXPECT_EQ(Take(), (Log{"a:FixedUpdate", "b:FixedUpdate", "a:Update", "b:Update", "a:LateUpdate", "b:LateUpdate"}));
    a->onHook = nullptr;
    world.Frame();  // nothing is left iterating
    EXPECT_EQ(Take(), (Log{"a:FixedUpdate", "b:FixedUpdate", "a:Update", "b:Update", "a:LateUpdate", "b:LateUpdate"}));
    // Clears the nodes for the next case; the hooks this logs are dropped by the Take in the next
    // round.
    world.DestroyImmediate(n);
  }
}

// Shares its registered type with HookRecorder: lookups must still tell the two apart.
struct UnregisteredRecorder : HookRecorder {};

TEST_F(Lifecycle, GetComponentMatchesSubclassesAndTellsUnregisteredOnesApart) {
  Node* plain = world.CreateNode("plain");
  auto* base = plain->AddComponent<HookRecorder>();
  Node* sub = world.CreateNode("sub");
  auto* derived = sub->AddComponent<UnregisteredRecorder>();
  EXPECT_EQ(plain->GetComponent<HookRecorder>(), base);
  EXPECT_EQ(plain->GetComponent<UnregisteredRecorder>(), nullptr);
  EXPECT_EQ(sub->GetComponent<HookRecorder>(), derived);
  EXPECT_EQ(sub->GetComponent<UnregisteredRecorder>(), derived);
  EXPECT_EQ(sub->GetComponent<Transform>(), sub->transform());
  EXPECT_EQ(sub->GetComponent<RectTransform>(), nullptr);
  // The transform counts as a component, so it is found next to the recorder.
  EXPECT_EQ(plain->GetComponents<Component>().size(), 2u);
}

TEST_F(Lifecycle, ReferencesFollowSubclassesAndReadNullAfterWorldEnds) {
  Ref<Node> kept;
  {
    // The newest world becomes the current one, and the fixture's takes over again when this one
    // ends.
    World inner;
    Node* n = inner.CreateNode("n");
    EXPECT_EQ(n->GetComponent<Component>(), n->transform());  // subclass match: the transform is first
    // kept outlives the world its node belongs to, and must then read as null rather than dangle.
    kept = n;
    EXPECT_EQ(Node::Create("x")->world().roots().size(), 2u);  // static creation uses the newest world
  }
  EXPECT_FALSE(kept);
  EXPECT_EQ(&World::current(), &world);
}

TEST_F(Lifecycle, SendMessageReachesRegisteredHandlersOfActiveNodesOnly) {
  Node* n = world.CreateNode("SDKCallback");
  auto* r = AddRecorder(n, "r");
  std::string got;
  r->RegisterMessage("OnAdClosed", [&](const std::string& arg) { got = arg; });
  // The return value is the number of handlers reached: none for an unknown message or an inactive
  // node.
  EXPECT_EQ(n->SendMessage("OnAdClosed", "reward"), 1);
  EXPECT_EQ(got, "reward");
  EXPECT_EQ(n->SendMessage("Unknown"), 0);
  n->SetActive(false);
  EXPECT_EQ(n->SendMessage("OnAdClosed", "again"), 0);
  EXPECT_EQ(got, "reward");
}

TEST_F(Lifecycle, FindLooksUpActiveNodesByNameOrPathAndChildrenIncludeInactive) {
  Node* a = world.CreateNode("A");
  Node* b = world.CreateNode("B", a);
  Node* c = world.CreateNode("C", b);
  EXPECT_EQ(world.Find("C"), c);
  EXPECT_EQ(world.Find("A/B/C"), c);
  EXPECT_EQ(a->Find("B/C"), c);
  // Turning off B makes C inactive in the hierarchy. The world's lookup then misses it, while the
  // lookup from a node still finds it.
  b->SetActive(false);
  EXPECT_EQ(world.Find("C"), nullptr);
  EXPECT_EQ(a->Find("B/C"), c);
  EXPECT_EQ(c->Path(), "A/B/C");
}

// Classes that override some hooks only, in the ways a class can: publicly, privately, in an
// unregistered subclass, or not at all (Start only).
class LateOnly : public Component {
  ENGINE_COMPONENT(LateOnly, Component)
 public:
  void LateUpdate() override { HookRecorder::Log().push_back("late:LateUpdate"); }
};
ENGINE_REGISTER_COMPONENT(LateOnly, "LateOnly") {}

// Not registered itself, so its registered type is LateOnly, which has no Update. The world must
// look at the actual class to see that this one has.
class LateAndUpdate : public LateOnly {
 public:
  void Update() override { HookRecorder::Log().push_back("late:Update"); }
};

class PrivateUpdate : public Component {
  ENGINE_COMPONENT(PrivateUpdate, Component)
  void Update() override { HookRecorder::Log().push_back("private:Update"); }
};
ENGINE_REGISTER_COMPONENT(PrivateUpdate, "PrivateUpdate") {}

class StartOnly : public Component {
  ENGINE_COMPONENT(StartOnly, Component)
 public:
  void Start() override { HookRecorder::Log().push_back("start:Start"); }
};
ENGINE_REGISTER_COMPONENT(StartOnly, "StartOnly") {}

// The log of a case must contain the overridden hooks and nothing else. Classes are added by type
// and by registered name, since the two ways must give the same result.
TEST_F(Lifecycle, EachClassReceivesTheHooksItOverridesHoweverItWasAdded) {
  struct Case {
    std::function<void(Node*)> add;
    Log firstFrame;
  };
  const std::vector<Case> cases = {
      {[](Node* n) { n->AddComponent<LateOnly>(); }, {"late:LateUpdate"}},
      {[](Node* n) { n->AddComponent("LateOnly"); }, {"late:LateUpdate"}},
      {[](Node* n) { n->AddComponent<LateAndUpdate>(); }, {"late:Update", "late:LateUpdate"}},
      {[](Node* n) { n->AddComponent<PrivateUpdate>(); }, {"private:Update"}},
      {[](Node* n) { n->AddComponent("PrivateUpdate"); }, {"private:Update"}},
      {[](Node* n) { n->AddComponent<StartOnly>(); }, {"start:Start"}},
  };
  for (std::size_t i = 0; i < cases.size(); ++i) {
    Node* n = world.CreateNode("n");
    cases[i].add(n);
    world.Frame();
    EXPECT_EQ(Take(), cases[i].firstFrame) << "case " << i;
    // Removed so that it adds nothing to the next case's log.
    world.DestroyImmediate(n);
  }
}

TEST_F(Lifecycle, AComponentDisabledAndReEnabledDuringUpdateSkipsThatUpdateOnly) {
  Node* n = world.CreateNode("n");
  auto* a = AddRecorder(n, "a");
  auto* b = AddRecorder(n, "b");
  auto* c = AddRecorder(n, "c");
  world.Frame();
  Take();
  // During a's Update, b goes off and on again and c goes off. b loses its place in the running
  // pass, so it misses Update but gets LateUpdate; c gets neither.
  a->onHook = [&](const std::string& hook) {
    if (hook != "Update") return;
    b->SetEnabled(false);
    b->SetEnabled(true);
    c->SetEnabled(false);
  };
  world.Frame();
  EXPECT_EQ(Take(), (Log{"a:FixedUpdate", "b:FixedUpdate", "c:FixedUpdate", "a:Update", "b:OnDisable", "b:OnEnable",
                         "c:OnDisable", "a:LateUpdate", "b:LateUpdate"}));
  a->onHook = nullptr;
  // c comes back after b, so the order ends up a, b, c once more. The Take drops the OnEnable
  // entry.
  c->SetEnabled(true);
  Take();
  world.Frame();  // re-enabled ones now run after the others, in the order they came back
  EXPECT_EQ(Take(), (Log{"a:FixedUpdate", "b:FixedUpdate", "c:FixedUpdate", "a:Update", "b:Update", "c:Update",
                         "a:LateUpdate", "b:LateUpdate", "c:LateUpdate"}));
}

class PauseProbe : public Component {
  ENGINE_COMPONENT(PauseProbe, Component)
 public:
  std::vector<bool> seen;
  void OnApplicationPause(bool paused) override { seen.push_back(paused); }
};
ENGINE_REGISTER_COMPONENT(PauseProbe) {}

TEST_F(Lifecycle, ApplicationPauseReachesEnabledComponentsOncePerChange) {
  auto* p = world.CreateNode("n")->AddComponent<PauseProbe>();
  auto* off = world.CreateNode("off")->AddComponent<PauseProbe>();
  off->SetEnabled(false);
  // No frame is run: the hook is called from SetApplicationPaused itself. The second true changes
  // nothing, so the enabled probe sees one true and one false.
  world.SetApplicationPaused(true);
  world.SetApplicationPaused(true);
  world.SetApplicationPaused(false);
  EXPECT_EQ(p->seen, (std::vector<bool>{true, false}));
  EXPECT_TRUE(off->seen.empty());
}

class ParentProbe : public Component {
  ENGINE_COMPONENT(ParentProbe, Component)
 public:
  int moves = 0;
  void OnTransformParentChanged() override { ++moves; }
};
ENGINE_REGISTER_COMPONENT(ParentProbe) {}

TEST_F(Lifecycle, ParentChangeReachesTheMovedSubtreeOnly) {
  Node* a = world.CreateNode("a");
  Node* b = world.CreateNode("b");
  Node* moved = world.CreateNode("moved", a);
  Node* below = world.CreateNode("below", moved);
  // The probes are added after the tree is built, so that placing the nodes is not counted.
  auto* onMoved = moved->AddComponent<ParentProbe>();
  auto* onBelow = below->AddComponent<ParentProbe>();
  auto* onA = a->AddComponent<ParentProbe>();
  // The move calls the hook on moved and on its child below, though the child's own parent is the
  // same. The old parent a gets no call.
  moved->SetParent(b);
  moved->SetParent(b);  // no change, no hook
  EXPECT_EQ(onMoved->moves, 1);
  EXPECT_EQ(onBelow->moves, 1);
  EXPECT_EQ(onA->moves, 0);
}

}  // namespace
