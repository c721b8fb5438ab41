/*
 * Checks which contact hooks two overlapping box colliders send to the components on both sides,
 * and how such a pair starts, carries on and ends. The tests place boxes through the PhysicsTest
 * fixture, attach ContactRecorder components, step a clock of 0.02 s a frame and compare the
 * recorded strings. Take() empties a recorder, so a comparison covers just the steps since the
 * previous Take(). Later tests change the world between steps or from inside a hook, through
 * onContact, to pin down who still hears about a pair after one side has gone.
 */
#include "PhysicsTestScene.h"

#include "engine/physics/Collider.h"
#include "support/LogCapture.h"

#include <functional>
#include <stdexcept>

using namespace engine;
using namespace physics_testing;

namespace {

using Log = std::vector<std::string>;

struct Side {
  Motion motion;
  bool trigger;
};

// With six kinds of side there are 6 * 7 / 2 = 21 unordered pairs, each listed once, since both
// sides are checked for the same kind of hook. The table follows two rules: a pair with a trigger
// reports "Trigger" unless both sides are static, and two solids report "Collision" if at least
// one is dynamic.
struct PairCase {
  Side a, b;
  const char* reports;  // "Trigger", "Collision" or "" for nothing
};

// The first letter gives the motion and the second tells solid (S) from trigger (T), so that the
// table below stays readable.
constexpr Side SS{Motion::Static, false}, ST{Motion::Static, true}, KS{Motion::Kinematic, false},
    KT{Motion::Kinematic, true}, DS{Motion::Dynamic, false}, DT{Motion::Dynamic, true};

// Every pairing of static/kinematic/dynamic with solid/trigger.
const PairCase kPairCases[] = {
    {SS, SS, ""},        {SS, ST, ""},        {SS, KS, ""},        {SS, KT, "Trigger"},   {SS, DS, "Collision"},
    {SS, DT, "Trigger"}, {ST, ST, ""},        {ST, KS, "Trigger"}, {ST, KT, "Trigger"},   {ST, DS, "Trigger"},
    {ST, DT, "Trigger"}, {KS, KS, ""},        {KS, KT, "Trigger"}, {KS, DS, "Collision"}, {KS, DT, "Trigger"},
    {KT, KT, "Trigger"}, {KT, DS, "Trigger"}, {KT, DT, "Trigger"}, {DS, DS, "Collision"}, {DS, DT, "Trigger"},
    {DT, DT, "Trigger"},
};

std::string Describe(const Side& s) { return std::string(Name(s.motion)) + (s.trigger ? " trigger" : " solid"); }

TEST_F(PhysicsTest, EachPairKindReportsByTheContactRules) {
  struct Placed {
    const PairCase* c;
    ContactRecorder* a;
    ContactRecorder* b;
  };
  // All pairs are placed first and share a single step; the recorders are kept here so that the
  // results can be read afterwards.
  std::vector<Placed> placed;
  float x = 0.0f;
  for (const PairCase& c : kPairCases) {
    // Side by side far apart, each pair overlapping by half a box.
    auto* a = Box("a", {x, 0, 0}, c.a.motion, c.a.trigger);
    auto* b = Box("b", {x + 0.5f, 0, 0}, c.b.motion, c.b.trigger);
    placed.push_back({&c, Record(a), Record(b)});
    // A pair is 1.5 wide, so a spacing of 10 keeps neighbouring pairs from touching and adding
    // events to each other's logs.
    x += 10.0f;
  }
  Step();
  for (const Placed& p : placed) {
    SCOPED_TRACE(Describe(p.c->a) + " with " + Describe(p.c->b));
    const std::string kind = p.c->reports;
    // The whole log is compared, so an extra event fails as well as a missing one: "Trigger" must
    // give exactly "TriggerEnter:b", and an empty kind must give no event at all.
    EXPECT_EQ(p.a->Take(), kind.empty() ? Log{} : Log{kind + "Enter:b"});
    EXPECT_EQ(p.b->Take(), kind.empty() ? Log{} : Log{kind + "Enter:a"});
  }
}

TEST_F(PhysicsTest, KinematicTriggerMovedByItsTransformEntersStaysAndExitsAStaticTriggerOnce) {
  // Brushing past the food's side (half a unit deep), where Bullet's cached contact points would
  // outlive the overlap.
  auto* pet = Box("pet", {0.5f, 0, -2}, Motion::Kinematic, true);
  auto* food = Box("food", {0, 0, 0}, Motion::Static, true);
  auto* petLog = Record(pet);
  auto* foodLog = Record(food);
  // 0.15 a frame from z = -1.95: overlapping (|z| < 1) from frame 7 (z = -0.9) to frame 19 (z = 0.9).
  for (int frame = 0; frame <= 24; ++frame) {
    SCOPED_TRACE("frame " + std::to_string(frame));
    // The position is worked out from the frame number rather than added up, so rounding does not
    // build up and move the frames at which the overlap starts and ends.
    pet->transform()->SetPosition({0.5f, 0, -1.95f + 0.15f * static_cast<float>(frame)});
    Step();
    // At frame 20 the pet is at z = 1.05, the first position past the overlap, hence the exit. The
    // null hook of the remaining frames demands empty logs, which catches a repeated enter or a
    // late exit.
    const char* hook = frame == 7 ? "Enter" : frame > 7 && frame <= 19 ? "Stay" : frame == 20 ? "Exit" : nullptr;
    EXPECT_EQ(petLog->Take(), hook ? Log{std::string("Trigger") + hook + ":food"} : Log{});
    EXPECT_EQ(foodLog->Take(), hook ? Log{std::string("Trigger") + hook + ":pet"} : Log{});
  }
}

// A kinematic trigger left alone is not tested against what sleeps around it; its pairs must still
// hold, and static colliders coming or moving next to it must still be seen.
TEST_F(PhysicsTest, AStillKinematicTriggerKeepsItsPairsAndSeesStaticCollidersComeAndGo) {
  auto* food = Box("food", {0, 0, 0}, Motion::Kinematic, true);
  // The ground's top is at -0.9 + 0.5 = -0.4 and the food's underside at -0.5, so they overlap by
  // 0.1 without anything having to move.
  Box("ground", {0, -0.9f, 0}, Motion::Static, false, {10, 1, 10});
  auto* log = Record(food);
  Step();
  EXPECT_EQ(log->Take(), Log{"TriggerEnter:ground"});
  Step(200);  // long enough for anything to fall asleep
  EXPECT_EQ(log->Count("TriggerStay:ground"), 200);
  // Drops the 200 stays, so that the counts below belong to the wall's arrival.
  log->Take();
  auto* wall = Box("wall", {0.5f, 0, 0}, Motion::Static);
  Step();
  EXPECT_EQ(log->Count("TriggerEnter:wall"), 1);
  Step(50);
  log->Take();
  // The wall's near face is now at x = 4.5, well clear of the food's at 0.5. The wall is static
  // and the food stays still, so the exit has to come from noticing the wall's own move.
  wall->transform()->SetPosition({5, 0, 0});
  Step();
  EXPECT_EQ(log->Count("TriggerExit:wall"), 1);
  // The log was emptied before this step, so one stay shows that the ground's pair went on
  // undisturbed while the wall's pair ended.
  EXPECT_EQ(log->Count("TriggerStay:ground"), 1);
}

// The collider sits on a child of the node with the body. Both nodes get the hook, while the wall
// is told the name of the collider's node, "sensor", and not that of the body.
TEST_F(PhysicsTest, HooksReachTheColliderNodeAndItsBodyNode) {
  Node* body = world.CreateNode("body");
  body->AddComponent<RigidBody>()->SetIsKinematic(true);
  Node* sensor = world.CreateNode("sensor", body);
  sensor->AddComponent<BoxCollider>()->SetIsTrigger(true);
  auto* bodyLog = Record(body);
  auto* sensorLog = Record(sensor);
  auto* wallLog = Record(Box("wall", {0.5f, 0, 0}, Motion::Static));
  Step();
  EXPECT_EQ(bodyLog->Take(), Log{"TriggerEnter:wall"});
  EXPECT_EQ(sensorLog->Take(), Log{"TriggerEnter:wall"});
  EXPECT_EQ(wallLog->Take(), Log{"TriggerEnter:sensor"});
}

// How a collider can leave the simulation, and whether coming back is possible.
struct Leave {
  const char* name;
  // Plain function pointers are enough because the lambdas in the table capture nothing; whatever
  // they act on is passed in.
  void (*leave)(World&, Collider*);
  // Null where the collider is destroyed and so cannot return; the test then skips that part.
  void (*comeBack)(Collider*);
  bool endOfFrame;  // takes effect after this frame's physics step
};
const Leave kLeaves[] = {
    {"collider disabled", [](World&, Collider* c) { c->SetEnabled(false); }, [](Collider* c) { c->SetEnabled(true); },
     false},
    {"node deactivated", [](World&, Collider* c) { c->node()->SetActive(false); },
     [](Collider* c) { c->node()->SetActive(true); }, false},
    {"node destroyed", [](World& w, Collider* c) { w.Destroy(c->node()); }, nullptr, true},
    {"collider destroyed at once", [](World& w, Collider* c) { w.DestroyImmediate(c); }, nullptr, false},
};

// Runs every way of leaving twice, once for the food and once for the pet, because the rule must
// hold whichever side of the pair goes.
TEST_F(PhysicsTest, ASideLeavingEndsItsPairsWithOneExitForTheOtherSideOnly) {
  for (const Leave& how : kLeaves) {
    for (const bool petLeaves : {false, true}) {
      SCOPED_TRACE(std::string(how.name) + (petLeaves ? ", the pet" : ", the food"));
      auto* pet = Box("pet", {0, 0, 0}, Motion::Kinematic, true);
      auto* food = Box("food", {0, 0.5f, 0}, Motion::Static, true);
      // Some ways of leaving destroy the collider, so the cleanup at the end goes through these
      // node references instead of the pet and food pointers.
      const Ref<Node> petNode = pet->node(), foodNode = food->node();
      // The logs live in the test and not in the recorders, because a recorder goes away with its
      // node while its events still have to be compared.
      Log petLog, foodLog;
      Record(pet)->onContact = [&](const std::string& hook, Collider*) { petLog.push_back(hook); };
      Record(food)->onContact = [&](const std::string& hook, Collider*) { foodLog.push_back(hook); };
      Step();
      ASSERT_EQ(petLog, Log{"TriggerEnter"});
      petLog.clear();
      foodLog.clear();

      how.leave(world, petLeaves ? static_cast<Collider*>(pet) : food);
      // Two steps cover both timings. With a delayed destroy the first step still reports a stay
      // and the second the exit; otherwise the exit comes in the first step and the second must
      // add nothing.
      Step(2);
      const Log stayed = how.endOfFrame ? Log{"TriggerStay"} : Log{};
      Log exited = stayed;
      exited.push_back("TriggerExit");
      // The side that left hears at most the stay from before it went; the exit goes to the one
      // that remains.
      EXPECT_EQ(petLog, petLeaves ? stayed : exited);
      EXPECT_EQ(foodLog, petLeaves ? exited : stayed);
      if (how.comeBack) {
        how.comeBack(petLeaves ? static_cast<Collider*>(pet) : food);
        Step();
        EXPECT_EQ(petLog.back(), "TriggerEnter");
        EXPECT_EQ(foodLog.back(), "TriggerEnter");
      }
      // The recorders' callbacks refer to petLog and foodLog, so the nodes must go before those
      // logs leave scope. This also clears the spot for the next case.
      world.DestroyImmediate(petNode.get());
      world.DestroyImmediate(foodNode.get());
    }
  }
}

TEST_F(PhysicsTest, DestroyingTheOtherSideInsideOnTriggerEnterIsSafe) {
  auto* food = Box("food", {0, 0, 0}, Motion::Static, true);
  // At 0.6 and -0.6 both pets overlap the food by 0.4, yet they are 0.2 apart from each other, so
  // the food is part of both pairs and the pets form none.
  auto* first = Box("first", {0.6f, 0, 0}, Motion::Kinematic, true);
  auto* second = Box("second", {-0.6f, 0, 0}, Motion::Kinematic, true);
  Log log;
  // All three callbacks write to one log with the owner's name in front, which makes the order of
  // calls across recorders visible.
  auto note = [&](const char* who) {
    return [&log, who](const std::string& hook, Collider* other) {
      log.push_back(std::string(who) + " " + hook + ":" + other->node()->name());
    };
  };
  Record(food)->onContact = note("food");
  Record(second)->onContact = note("second");
  auto* firstLog = Record(first);
  firstLog->onContact = [&](const std::string& hook, Collider* other) {
    log.push_back("first " + hook + ":" + other->node()->name());
    if (hook == "TriggerEnter") world.DestroyImmediate(other->node());  // eats it
  };
  Step(3);
  // The food heard its first pair, then went: the second pet never heard of it, the first one
  // hears it leave.
  EXPECT_EQ(log, (Log{"food TriggerEnter:first", "first TriggerEnter:food", "first TriggerExit:food"}));
}

// Differs from the test above in who has been told: the pet had not yet heard of the pair when the
// food went, so it gets neither an enter nor an exit, in this step or the two after it.
TEST_F(PhysicsTest, ASideDestroyingItselfInsideItsEnterLeavesTheOtherSideUntold) {
  auto* food = Box("food", {0, 0, 0}, Motion::Static, true);
  auto* pet = Box("pet", {0.5f, 0, 0}, Motion::Kinematic, true);
  Log log;
  Record(food)->onContact = [&](const std::string& hook, Collider*) {
    log.push_back("food " + hook);
    world.DestroyImmediate(food->node());
  };
  Record(pet)->onContact = [&](const std::string& hook, Collider*) { log.push_back("pet " + hook); };
  Step(3);
  EXPECT_EQ(log, Log{"food TriggerEnter"});
}

TEST_F(PhysicsTest, TurningATriggerSolidEndsOneKindOfContactAndStartsTheOther) {
  auto* enemy = Box("enemy", {0, 0, 0}, Motion::Kinematic, true);
  auto* crate = Box("crate", {0.5f, 0, 0}, Motion::Dynamic);
  auto* crateLog = Record(crate);
  Step();
  EXPECT_EQ(crateLog->Take(), Log{"TriggerEnter:enemy"});
  // Kinematic against dynamic reports as a collision once both are solid. The old pair must end
  // before the new one starts, and both events arrive in the same step.
  enemy->SetIsTrigger(false);
  crate->transform()->SetPosition({0.5f, 0, 0});  // still overlapping after the push
  Step();
  EXPECT_EQ(crateLog->Take(), (Log{"TriggerExit:enemy", "CollisionEnter:enemy"}));
}

TEST_F(PhysicsTest, AThrowingHookIsLoggedAndTheOthersStillRun) {
  struct Case {
    std::function<void()> fail;
    const char* error;
  };
  float x = 0.0f;
  const Case cases[] = {
      {[] { throw std::runtime_error("boom"); }, "OnTriggerEnter of ContactRecorder on 'pet' failed: boom"},
      {[] { throw 42; }, "OnTriggerEnter of ContactRecorder on 'pet' failed: unknown exception"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.error);
    auto* pet = Box("pet", {x, 0, 0}, Motion::Kinematic, true);
    Record(pet)->onContact = [&c](const std::string&, Collider*) { c.fail(); };
    // A second recorder on the same node, added after the one that throws, shows that a failure
    // does not stop the hooks that follow.
    auto* after = Record(pet);
    Box("food", {x + 0.5f, 0, 0}, Motion::Static, true);
    x += 10.0f;
    testing_support::LogCapture log;
    Step();
    EXPECT_EQ(after->Take(), Log{"TriggerEnter:food"});
    EXPECT_EQ(log.texts(), Log{std::string("engine: error: ") + c.error});
    log.Clear();
    Step();  // the next step runs as usual: only the stay hook fails
    EXPECT_EQ(after->Take(), Log{"TriggerStay:food"});
    EXPECT_EQ(log.texts().size(), 1u);
    // Left in place, this pet would go on throwing in every step, and its errors would land in the
    // next case's log.
    world.DestroyImmediate(pet->node());
  }
}

}  // namespace
