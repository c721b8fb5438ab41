/*
 * Steps an Animator over a small node tree and checks its state, pose, clip events and log lines.
 * Helper functions build clips, states and transitions as JSON, and Use parses the result and
 * hands it to the animator. This has to come before parameters are set or states played, since
 * those calls do nothing without a controller. Many tests call Update with a step in seconds;
 * others run world frames, which bring in the clock, the time scale and culling. The slides are
 * linear, so the body's position shows which clip time was applied.
 */
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorOverrideController.h"
#include "engine/core/ReflectionJson.h"
#include "engine/core/Template.h"
#include "engine/core/World.h"
#include "support/LogCapture.h"
#include "support/MathExpect.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

using namespace engine;
using testing_math::Near;
using testing_math::SameRotation;
using testing_support::LogCapture;
using testing_support::TempDir;
using Json = nlohmann::json;

namespace {

// Records the arguments of the "Step" clip events it hears.
class StepListener : public Component {
  ENGINE_COMPONENT(StepListener, Component)
 public:
  // Kept in the order of arrival. Nothing empties it between steps, so tests that look at one step
  // clear it first.
  std::vector<std::string> heard;
  void Awake() override {
    RegisterMessage("Step", [this](const std::string& argument) { heard.push_back(argument); });
  }
};
ENGINE_REGISTER_COMPONENT(StepListener, "TestAnimStepListener") {}

// In nlohmann's brace syntax a list of pairs that start with a string becomes an object, while the
// three bare numbers become an array.
Json Key(float time, Vector3 v) { return {{"time", time}, {"value", {v.x, v.y, v.z}}}; }

// A clip sliding the local position of `path` in a straight line over `length` seconds.
Json Slide(Vector3 from, Vector3 to, float length, bool loop, const std::string& path = "Body") {
  // Two keys make the value linear in time. With a length of 1 and a slide from 0 to x = 1, the
  // body's x equals the clip time within the pass, which many tests below read off directly.
  return {{"length", length},
          {"loop", loop},
          {"curves", {{{"path", path}, {"property", "localPosition"}, {"keys", {Key(0, from), Key(length, to)}}}}}};
}
// A clip holding one position and one Euler rotation.
Json Hold(Vector3 position, Vector3 euler = Vector3(0.0f), const std::string& path = "Body") {
  // A single key gives the same value at any time, so in a cross-fade between two of these the
  // result depends on the blend weight alone.
  return {{"length", 1.0f},
          {"loop", true},
          {"curves",
           {{{"path", path}, {"property", "localPosition"}, {"keys", {Key(0, position)}}},
            {{"path", path}, {"property", "localEulerAngles"}, {"keys", {Key(0, euler)}}}}}};
}
// `clip` sending "Step" with each argument at its time, in the order given.
Json WithSteps(Json clip, std::initializer_list<std::pair<float, const char*>> steps) {
  // The clip is taken by value, so the caller's own is not changed. A missing "events" entry
  // starts as null, and push_back turns it into an array.
  for (const auto& [time, argument] : steps)
    clip["events"].push_back({{"time", time}, {"name", "Step"}, {"argument", argument}});
  return clip;
}
// The clip may also be a string, which the controller then reads as an asset path. Transitions are
// an array, so callers put even a single one in braces.
Json State(const std::string& name, Json clip, Json transitions = Json::array()) {
  return {{"name", name}, {"clip", std::move(clip)}, {"transitions", std::move(transitions)}};
}
// Writes no duration, offset or exit time. A transition made by this alone cuts over in one
// update; tests that need more add the keys to the result.
Json To(const std::string& state, Json conditions = Json::array()) {
  return {{"to", state}, {"conditions", std::move(conditions)}};
}
Json When(const std::string& parameter, const std::string& mode, float threshold = 0.0f) {
  return {{"parameter", parameter}, {"mode", mode}, {"threshold", threshold}};
}
// The first four have no default and start at zero or false, which several condition cases rely
// on. "Speed" starts at 1, so a state that names it as its speed parameter runs at its own speed
// until a test changes it.
const Json kParameters = {{{"name", "f"}, {"type", "Float"}},
                          {{"name", "i"}, {"type", "Int"}},
                          {{"name", "b"}, {"type", "Bool"}},
                          {{"name", "t"}, {"type", "Trigger"}},
                          {{"name", "Speed"}, {"type", "Float"}, {"default", 1}}};
// Makes one layer without a name, so its full state paths start with "Base Layer.".
Json Controller(Json states, Json anyState = Json::array()) {
  return {{"parameters", kParameters},
          {"layers", {{{"states", std::move(states)}, {"anyState", std::move(anyState)}}}}};
}

// A model "Model" with "Body" below it and "Head" below that; the animator sits on the model.
class AnimatorTest : public ::testing::Test {
 protected:
  // Clip paths start below the animator's node: the curves say "Body" and "Body/Head", never
  // "Model". The listener shares the animator's node, where the clip events are heard.
  AnimatorTest() {
    resources::SetRoot(dir.path());
    model = world.CreateNode("Model");
    body = world.CreateNode("Body", model);
    head = world.CreateNode("Head", body);
    // Differs from the origin, so a test can tell the pose found at binding from a position reset
    // to zero.
    head->transform()->SetLocalPosition({0, 1, 0});
    animator = model->AddComponent<Animator>();
    listener = model->AddComponent<StepListener>();
  }
  // A failed ASSERT leaves this function only. The test would carry on with the controller the
  // animator had before.
  void Use(const Json& controller) {
    auto c = AnimatorController::Parse(controller.dump(), "test");
    ASSERT_NE(c, nullptr);
    animator->SetController(c);
  }
  // During a cross-fade the current state is still the one being left, so this turns true for the
  // target only when the fade is over.
  bool InState(const char* name) { return animator->GetCurrentAnimatorStateInfo(0).IsName(name); }
  // Counts passes of the clip, not seconds: 1.5 is halfway through the second pass, whatever the
  // clip's length.
  float Time() { return animator->GetCurrentAnimatorStateInfo(0).normalizedTime; }
  Vector3 BodyAt() const { return body->transform()->localPosition(); }

  TempDir dir;
  // One frame is 0.125 s, a value that floats hold exactly. Steps therefore add up without
  // rounding, and eight of them reach 1.0 and not a little less.
  World world{std::make_unique<SimulatedClock>(0.125)};
  Node* model;
  Node* body;
  Node* head;
  Animator* animator;
  StepListener* listener;
};

// ---- transitions -----------------------------------------------------------------------------

struct ConditionCase {
  // Becomes part of the test's name, so it has to be unique and made of letters, digits or
  // underscores.
  const char* name;
  Json condition;
  // Runs after the controller is set, because the parameters do not exist before.
  std::function<void(Animator&)> set;
  bool moves;
};

class ConditionKinds : public AnimatorTest, public ::testing::WithParamInterface<ConditionCase> {};

TEST_P(ConditionKinds, TransitionFollowsItsCondition) {
  const auto& c = GetParam();
  Use(Controller({State("Start", Slide({}, {1, 0, 0}, 1, true), {To("Target", {c.condition})}),
                  State("Target", Hold({0, 9, 0}))}));
  c.set(*animator);
  // One step is enough, as the transition has neither a duration nor an exit time. The comparisons
  // are strict: 0.5 is not greater than 0.5, and 2 is not less than 2.
  animator->Update(0.125f);
  EXPECT_EQ(InState("Target"), c.moves);
  EXPECT_EQ(InState("Start"), !c.moves);
}

INSTANTIATE_TEST_SUITE_P(
    Table, ConditionKinds,
    ::testing::Values(
        ConditionCase{"FloatGreater", When("f", "Greater", 0.5f), [](Animator& a) { a.SetFloat("f", 0.6f); }, true},
        ConditionCase{"FloatNotGreater", When("f", "Greater", 0.5f), [](Animator& a) { a.SetFloat("f", 0.5f); }, false},
        ConditionCase{"FloatLess", When("f", "Less", 0.5f), [](Animator& a) { a.SetFloat("f", 0.4f); }, true},
        ConditionCase{"FloatNotLess", When("f", "Less", -1.0f), [](Animator&) {}, false},
        ConditionCase{"IntEquals", When("i", "Equals", 3), [](Animator& a) { a.SetInteger("i", 3); }, true},
        ConditionCase{"IntNotEquals", When("i", "Equals", 3), [](Animator& a) { a.SetInteger("i", 2); }, false},
        ConditionCase{"IntNotEqual", When("i", "NotEqual", 3), [](Animator& a) { a.SetInteger("i", 2); }, true},
        ConditionCase{"IntEqualFails", When("i", "NotEqual", 3), [](Animator& a) { a.SetInteger("i", 3); }, false},
        ConditionCase{"IntGreater", When("i", "Greater", 2), [](Animator& a) { a.SetInteger("i", 3); }, true},
        ConditionCase{"IntLess", When("i", "Less", 2), [](Animator& a) { a.SetInteger("i", 2); }, false},
        ConditionCase{"BoolIf", When("b", "If"), [](Animator& a) { a.SetBool("b", true); }, true},
        ConditionCase{"BoolIfUnset", When("b", "If"), [](Animator&) {}, false},
        ConditionCase{"BoolIfNot", When("b", "IfNot"), [](Animator&) {}, true},
        ConditionCase{"BoolIfNotSet", When("b", "IfNot"), [](Animator& a) { a.SetBool("b", true); }, false},
        ConditionCase{"TriggerIf", When("t", "If"), [](Animator& a) { a.SetTrigger("t"); }, true},
        ConditionCase{"TriggerReset", When("t", "If"),
                      [](Animator& a) {
                        // The trigger is gone before an update could see it, so setting it earlier
                        // leaves no trace.
                        a.SetTrigger("t");
                        a.ResetTrigger("t");
                      },
                      false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AnimatorTest, TriggerStaysSetUntilATransitionConsumesIt) {
  // Idle --t--> Attack (0.5 s, not looping) --exit--> Idle.
  Use(Controller({State("Idle", Slide({}, {1, 0, 0}, 1, true), {To("Attack", {When("t", "If")})}),
                  State("Attack", Slide({}, {0, 1, 0}, 0.5f, false), {{{"to", "Idle"}, {"exitTime", 1}}})}));
  animator->SetTrigger("t");
  animator->Update(0.125f);
  EXPECT_TRUE(InState("Attack"));
  EXPECT_FALSE(animator->GetBool("t"));

  // Set during the attack, nothing uses it yet: it waits.
  animator->SetTrigger("t");
  // The attack began at time 0, so three steps make 0.375 of its 0.5 seconds, a normalised 0.75
  // and short of the exit time 1.
  for (int i = 0; i < 3; ++i) animator->Update(0.125f);
  EXPECT_TRUE(InState("Attack"));
  EXPECT_TRUE(animator->GetBool("t"));

  animator->Update(0.125f);  // the attack ends
  // The fourth step reaches the exit time. Idle could leave at once on the waiting trigger, but it
  // does so in the next update: a single update does not chain the two transitions here.
  EXPECT_TRUE(InState("Idle"));
  animator->Update(0.125f);  // and the waiting trigger fires it once more
  EXPECT_TRUE(InState("Attack"));
  EXPECT_FALSE(animator->GetBool("t"));
  // Four steps end the second attack. The eight after it would show another one if the trigger had
  // not been used up.
  for (int i = 0; i < 4; ++i) animator->Update(0.125f);
  for (int i = 0; i < 8; ++i) {
    animator->Update(0.125f);
    EXPECT_TRUE(InState("Idle")) << "step " << i;
  }
}

TEST_F(AnimatorTest, AnyStateTransitionLeavesEveryStateButNotItsOwnDestination) {
  Use(Controller({State("Idle", Slide({}, {1, 0, 0}, 1, true), {To("Run", {When("i", "Equals", 2)})}),
                  State("Run", Slide({}, {2, 0, 0}, 1, true)), State("Die", Slide({}, {0, 0, 3}, 1, false))},
                 {To("Die", {When("i", "Equals", 5)})}));
  animator->SetInteger("i", 2);
  animator->Update(0.125f);
  ASSERT_TRUE(InState("Run"));
  animator->SetInteger("i", 5);
  animator->Update(0.125f);
  EXPECT_TRUE(InState("Die"));
  animator->Update(0.25f);
  animator->Update(0.25f);
  // The condition still holds, but the state is not restarted from itself.
  EXPECT_TRUE(InState("Die"));
  // Two steps of 0.25 s in a clip of 1 s. A restart on each update would have left the time at 0.
  EXPECT_FLOAT_EQ(Time(), 0.5f);
}

TEST_F(AnimatorTest, AnyStateTransitionToItselfRestartsWhenAllowed) {
  Json again = To("Hit", {When("t", "If")});
  again["canTransitionToSelf"] = true;
  again["offset"] = 0.25f;
  Use(Controller({State("Hit", Slide({}, {1, 0, 0}, 1, false))}, {again}));
  animator->Update(0.5f);
  animator->SetTrigger("t");
  animator->Update(0.125f);
  // The offset replaces the time reached so far, and the step that fires the transition is not
  // added on top: 0.25, not 0.375.
  EXPECT_FLOAT_EQ(Time(), 0.25f);
}

TEST_F(AnimatorTest, ExitTimeOfALoopingStateComesOncePerPass) {
  Json leave = To("Target", {When("b", "If")});
  // Lies between two steps, 0.375 and 0.5, so the exit time has to be found by crossing it and not
  // by an equal value.
  leave["exitTime"] = 0.45f;
  Use(Controller({State("Loop", Slide({}, {1, 0, 0}, 1, true), {leave}), State("Target", Hold({0, 9, 0}))}));
  for (int i = 0; i < 5; ++i) animator->Update(0.125f);  // past 0.45 with the condition unmet
  // The time is now 0.625. The condition alone is not enough, since this pass has already gone by
  // its exit point.
  animator->SetBool("b", true);
  for (int i = 0; i < 6; ++i) animator->Update(0.125f);  // up to 1.375: waits for the next pass
  EXPECT_TRUE(InState("Loop"));
  animator->Update(0.125f);  // crosses 1.45
  EXPECT_TRUE(InState("Target"));
}

TEST_F(AnimatorTest, ExitTimeAloneLeavesANonLoopingStateWhenReached) {
  Use(Controller({State("Once", Slide({}, {1, 0, 0}, 1, false), {{{"to", "After"}, {"exitTime", 0.75f}}}),
                  State("After", Hold({0, 9, 0}))}));
  for (int i = 0; i < 5; ++i) animator->Update(0.125f);
  EXPECT_TRUE(InState("Once"));
  // Five steps end at 0.625. The sixth lands exactly on 0.75, which counts as reached.
  animator->Update(0.125f);
  EXPECT_TRUE(InState("After"));
}

// ---- time, speed and events ------------------------------------------------------------------

TEST_F(AnimatorTest, EventsFireOncePerPassInOrderAlsoAcrossALongStep) {
  // Given in reverse, so the expected order can come only from the event times.
  Json clip = WithSteps(Slide({}, {1, 0, 0}, 1, true), {{0.75f, "right"}, {0.25f, "left"}});
  Use(Controller({State("Walk", clip)}));
  // Steps end exactly on 0.25 and 0.75. An event on such a boundary must belong to one of the two
  // steps that touch it, or it would be lost or heard twice.
  for (int i = 0; i < 8; ++i) animator->Update(0.125f);
  EXPECT_EQ(listener->heard, (std::vector<std::string>{"left", "right"}));

  listener->heard.clear();
  animator->Update(2.5f);  // 1.0 to 3.5: five event times
  // The times passed are 1.25, 1.75, 2.25, 2.75 and 3.25.
  EXPECT_EQ(listener->heard, (std::vector<std::string>{"left", "right", "left", "right", "left"}));
}

TEST_F(AnimatorTest, EventsOfANonLoopingClipFireOnce) {
  // Events at both ends are the edge cases: the first must not be missed by the opening step, and
  // the last must not repeat while the clip holds its end.
  Json clip = WithSteps(Slide({}, {1, 0, 0}, 1, false), {{0.0f, "start"}, {1.0f, "end"}});
  Use(Controller({State("Once", clip)}));
  for (int i = 0; i < 24; ++i) animator->Update(0.125f);
  EXPECT_EQ(listener->heard, (std::vector<std::string>{"start", "end"}));
  EXPECT_FLOAT_EQ(Time(), 3.0f);  // keeps counting while it holds its last pose
  EXPECT_TRUE(Near(BodyAt(), {1, 0, 0}));
}

TEST_F(AnimatorTest, FrameStepUsesScaledDeltaTimeTimesSpeedAndTheStateMultiplier) {
  Json state = State("Walk", Slide({}, {1, 0, 0}, 1, true));
  state["speedParameter"] = "Speed";
  Use(Controller({state}));
  world.time().timeScale = 0.5f;
  world.RunFrames(2);  // 2 * 0.125 * 0.5
  EXPECT_FLOAT_EQ(Time(), 0.125f);
  EXPECT_TRUE(Near(BodyAt(), {0.125f, 0, 0}));

  animator->SetSpeed(2.0f);
  animator->SetFloat("Speed", 1.5f);
  world.Frame();  // 0.125 * 0.5 * 2 * 1.5
  // The step adds 0.1875 to the 0.125 already there. Time scale, animator speed and state
  // multiplier are all multiplied into it.
  EXPECT_FLOAT_EQ(Time(), 0.3125f);
  // The state's own speed 1 times its parameter 1.5. The animator's speed of 2 is not part of it.
  EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).speed, 1.5f);
}

TEST_F(AnimatorTest, SpeedZeroHoldsPoseTimeTransitionsAndEvents) {
  Json clip = WithSteps(Slide({}, {1, 0, 0}, 1, true), {{0.5f, ""}});
  Use(Controller({State("Walk", clip, {To("Other", {When("b", "If")})}), State("Other", Hold({0, 9, 0}))}));
  world.RunFrames(3);
  animator->SetSpeed(0.0f);
  // Would move to "Other" in the next update if conditions were still tested at speed zero.
  animator->SetBool("b", true);
  world.RunFrames(10);
  EXPECT_TRUE(InState("Walk"));
  EXPECT_FLOAT_EQ(Time(), 0.375f);
  EXPECT_TRUE(Near(BodyAt(), {0.375f, 0, 0}));
  EXPECT_TRUE(listener->heard.empty());

  // A paused animator still shows a state played at a chosen point.
  animator->Play("Walk", 0, 0.75f);
  // The frame adds no time but still writes the pose, so Play takes effect on screen while paused.
  world.Frame();
  EXPECT_TRUE(Near(BodyAt(), {0.75f, 0, 0}));
  EXPECT_FLOAT_EQ(Time(), 0.75f);
}

// Drawn before each of two frames, then not for four, then again before one more.
struct CullingCase {
  AnimatorCullingMode mode;
  float unseenTime;  // normalised time after frame 5
  float unseenX;     // the body there
  bool eventUnseen;  // the event at 0.5 fires while unseen
};

TEST_F(AnimatorTest, CullingLeavesThePoseOrTheWholeAnimatorAloneWhileNothingDrawsIt) {
  const CullingCase cases[] = {
      {AnimatorCullingMode::AlwaysAnimate, 0.75f, 0.75f, true},
      {AnimatorCullingMode::CullUpdateTransforms, 0.75f, 0.25f, true},
      {AnimatorCullingMode::CullCompletely, 0.25f, 0.25f, false},
  };
  for (const CullingCase& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.mode));
    listener->heard.clear();
    Use(Controller({State("Walk", WithSteps(Slide({}, {1, 0, 0}, 1, true), {{0.5f, "half"}}))}));
    // One animator serves all three cases, so its time and the body's position have to go back to
    // the start.
    animator->Rebind();
    animator->SetCullingMode(c.mode);
    // Takes the part of a renderer. The note counts for the next frame only, so it has to be
    // repeated before each frame that should be seen.
    animator->NoteRendered();
    world.Frame();
    animator->NoteRendered();
    world.Frame();  // seen: drawn in the frame before
    EXPECT_FLOAT_EQ(Time(), 0.25f);
    EXPECT_TRUE(Near(BodyAt(), {0.25f, 0, 0}));
    // The note before the second frame is already spent, so the first of these four is unseen too.
    // With time running they go from 0.25 to 0.75 and pass the event at 0.5.
    world.RunFrames(4);  // nothing draws it
    EXPECT_FLOAT_EQ(Time(), c.unseenTime);
    EXPECT_TRUE(Near(BodyAt(), {c.unseenX, 0, 0}));
    EXPECT_EQ(listener->heard.size(), c.eventUnseen ? 1u : 0u);
    animator->NoteRendered();
    world.Frame();  // in view again: the pose catches up with the time at once
    // Gives 0.875 where time ran on unseen and 0.375 where the whole animator stood still. The
    // body must match in both.
    EXPECT_FLOAT_EQ(Time(), c.unseenTime + 0.125f);
    EXPECT_TRUE(Near(BodyAt(), {c.unseenTime + 0.125f, 0, 0}));
  }
}

struct WildSpeed {
  const char* name;
  // A double, because 1e300 has to reach the JSON text and does not fit a float.
  double stateSpeed;  // in the controller
  std::function<void(Animator&)> set;
  const char* error;  // refused with this line, standing still; null: plays on
};

TEST_F(AnimatorTest, WildSpeedsReturnAtOnceFireEachEventOnceAndKeepThePoseFinite) {
  const float inf = std::numeric_limits<float>::infinity();
  const char* refused =
      "engine: error: animator on 'Model' cannot advance state 'Walk': its speed is not finite or too large; it stands "
      "still";
  // Finite factors are not enough to play on. 1e15 * 1e15 * 0.125 is about 1e29 passes and still
  // plays, but 3e38 * 3e38 * 0.125 is about 1e76 and is refused, although each factor fits a
  // float.
  const WildSpeed cases[] = {
      {"speed 1e15", 1, [](Animator& a) { a.SetSpeed(1e15f); }, nullptr},
      {"speed parameter 1e15", 1, [](Animator& a) { a.SetFloat("Speed", 1e15f); }, nullptr},
      {"both, 1e29 passes a step", 1,
       [](Animator& a) {
         a.SetSpeed(1e15f);
         a.SetFloat("Speed", 1e15f);
       },
       nullptr},
      {"state speed 1e300", 1e300, [](Animator&) {}, refused},
      {"speed parameter inf", 1, [inf](Animator& a) { a.SetFloat("Speed", inf); }, refused},
      {"1e76 passes a step", 3e38, [](Animator& a) { a.SetSpeed(3e38f); }, refused},
      {"speed NaN", 1, [](Animator& a) { a.SetSpeed(std::nanf("")); },
       "engine: error: animator on 'Model' has a speed or step that is not finite; it stands still"},
  };
  for (const WildSpeed& c : cases) {
    SCOPED_TRACE(c.name);
    Json state = State("Walk", WithSteps(Slide({}, {1, 0, 0}, 1, true), {{0.25f, "left"}, {0.75f, "right"}}));
    state["speed"] = c.stateSpeed;
    state["speedParameter"] = "Speed";
    Use(Controller({state}));
    // Undoes the animator speed left by the case before, and so has to come ahead of this case's
    // own setting.
    animator->SetSpeed(1.0f);
    c.set(*animator);
    // A step over countless passes sends each event once, in clip order. Sending it for each pass
    // would keep the update from returning.
    const std::vector<std::string> heard =
        c.error ? std::vector<std::string>{} : std::vector<std::string>{"left", "right"};
    const std::vector<std::string> errors = c.error ? std::vector<std::string>{c.error} : std::vector<std::string>{};
    LogCapture log;
    // Events are compared for each frame but errors over all hundred, so a refusal has to be
    // logged once and not per frame.
    for (int frame = 0; frame < 100; ++frame) {
      listener->heard.clear();
      animator->Update(0.125f);
      EXPECT_EQ(listener->heard, heard);
    }
    EXPECT_EQ(log.texts(), errors);
    EXPECT_TRUE(Time() >= 0.0f && Time() < 1.0f) << Time();  // wrapped into the first pass
    EXPECT_TRUE(std::isfinite(BodyAt().x)) << BodyAt().x;
  }
}

TEST_F(AnimatorTest, PlaybackTimesThatAreNotFiniteAreRefused) {
  const float nan = std::nanf("");
  Json fast = To("B", {When("b", "If")});
  fast["offset"] = 1e300;  // no float holds it
  Use(Controller({State("A", Slide({}, {1, 0, 0}, 1, true), {fast}), State("B", Slide({}, {0, 2, 0}, 1, true))}));
  animator->Update(0.25f);
  LogCapture log;
  animator->Play("B", 0, nan);
  animator->CrossFade("B", nan);
  // Here the start time is at fault and not the duration. The message is the same as for the Play
  // call above, so it is not logged again and two lines remain.
  animator->CrossFade("B", 0.5f, 0, std::numeric_limits<float>::infinity());
  animator->SetBool("b", true);
  animator->Update(0.25f);
  EXPECT_TRUE(InState("A"));
  EXPECT_FALSE(animator->IsInTransition(0));
  // From 0.25 by one step of 0.25 s: the refused requests and the refused transition leave "A"
  // playing on undisturbed.
  EXPECT_FLOAT_EQ(Time(), 0.5f);
  EXPECT_TRUE(Near(BodyAt(), {0.5f, 0, 0}));
  EXPECT_EQ(
      log.texts(),
      (std::vector<std::string>{
          "engine: error: animator on 'Model' cannot play state 'B' with a normalised time that is not finite",
          "engine: error: animator on 'Model' cannot play state 'B' with a cross-fade duration that is not finite",
      }));
}

// ---- playback ---------------------------------------------------------------------------------

TEST_F(AnimatorTest, PlayStartsAtTheGivenTimeOrKeepsAStateAlreadyPlaying) {
  Use(Controller({State("A", Slide({}, {1, 0, 0}, 1, true)), State("B", Slide({}, {0, 2, 0}, 1, true))}));
  animator->Update(0.25f);

  animator->Play("A");  // already playing: carries on
  EXPECT_FLOAT_EQ(Time(), 0.25f);
  animator->Play("B");  // not playing: from the start
  EXPECT_TRUE(InState("B"));
  EXPECT_FLOAT_EQ(Time(), 0.0f);
  animator->Play("Base Layer.A", 0, 1.5f);  // by full path, into the second pass
  EXPECT_TRUE(InState("A"));
  // A zero step applies the pose for the new time without moving it. At 1.5 the clip is 0.5 into
  // its second pass, hence x = 0.5.
  animator->Update(0.0f);
  EXPECT_FLOAT_EQ(Time(), 1.5f);
  EXPECT_TRUE(Near(BodyAt(), {0.5f, 0, 0}));
}

TEST_F(AnimatorTest, StateInfoCarriesStableHashes) {
  // 32-bit FNV-1a.
  EXPECT_EQ(Animator::StringToHash(""), static_cast<int>(0x811C9DC5u));
  // The letter is 0x61. Xored into 0x811C9DC5 it gives 0x811C9DA4, and multiplied by the prime
  // 0x01000193 modulo 2^32 it gives 0xE40C292C. The hash is a signed int, so the constant needs
  // the cast.
  EXPECT_EQ(Animator::StringToHash("a"), static_cast<int>(0xE40C292Cu));

  Use(Controller({State("Idle", Slide({}, {1, 0, 0}, 2, true)), State("Run", Slide({}, {1, 0, 0}, 1, false))}));
  animator->Update(0.5f);
  AnimatorStateInfo info = animator->GetCurrentAnimatorStateInfo(0);
  EXPECT_EQ(info.shortNameHash, Animator::StringToHash("Idle"));
  EXPECT_EQ(info.fullPathHash, Animator::StringToHash("Base Layer.Idle"));
  EXPECT_EQ(info.nameHash, info.fullPathHash);
  EXPECT_TRUE(info.IsName("Idle"));
  EXPECT_TRUE(info.IsName("Base Layer.Idle"));
  EXPECT_FALSE(info.IsName("Run"));
  EXPECT_FLOAT_EQ(info.length, 2.0f);
  // Half a second into a clip of two seconds.
  EXPECT_FLOAT_EQ(info.normalizedTime, 0.25f);
  EXPECT_TRUE(info.loop);

  // Replaying the current state by its full path hash at a point freezes it there.
  animator->SetSpeed(0.0f);
  animator->Play(info.fullPathHash, 0, 0.5f);
  animator->Update(0.125f);
  EXPECT_TRUE(Near(BodyAt(), {0.5f, 0, 0}));
  animator->Play(Animator::StringToHash("Run"), 0, 0.0f);
  // The state changes inside Play itself, with no update in between. The short name's hash works
  // here just as the full path's did above.
  EXPECT_TRUE(InState("Run"));
  EXPECT_FALSE(animator->GetCurrentAnimatorStateInfo(0).loop);
}

TEST_F(AnimatorTest, CrossFadeBlendsPositionsAndRotationsOverFixedSeconds) {
  Use(Controller({State("A", Hold({0, 0, 0}, {0, 0, 0})), State("B", Hold({10, 0, 0}, {0, 90, 0})),
                  State("C", Hold({0, 0, 20}, {0, 0, 0}))}));
  animator->Update(0.125f);
  animator->CrossFade("B", 1.0f);
  animator->Update(0.5f);
  EXPECT_TRUE(animator->IsInTransition(0));
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("A"));
  EXPECT_TRUE(animator->GetNextAnimatorStateInfo(0).IsName("B"));
  EXPECT_TRUE(Near(BodyAt(), {5, 0, 0}));
  // Half of the 1 second fade is over, so the weight is 0.5: x goes from 0 to 5 and the turn from
  // 0 to 45 degrees.
  EXPECT_TRUE(SameRotation(body->transform()->localRotation(), quat::Euler(0, 45, 0)));

  // Asking again for the state being faded to changes nothing.
  animator->CrossFade("B", 1.0f);
  EXPECT_TRUE(animator->IsInTransition(0));

  // Completes the fade only because the second request was ignored. Had it started over, the
  // animator would still be in transition after these 0.5 s.
  animator->Update(0.5f);
  EXPECT_FALSE(animator->IsInTransition(0));
  EXPECT_TRUE(InState("B"));
  // Without a transition there is no next state, and its info carries a zero hash.
  EXPECT_EQ(animator->GetNextAnimatorStateInfo(0).fullPathHash, 0);
  EXPECT_TRUE(Near(BodyAt(), {10, 0, 0}));
}

TEST_F(AnimatorTest, InterruptedCrossFadeContinuesFromTheBlendedPose) {
  Use(Controller({State("A", Hold({0, 0, 0})), State("B", Hold({10, 0, 0})), State("C", Hold({0, 0, 20}))}));
  animator->CrossFade("B", 1.0f);
  animator->Update(0.5f);
  // The new fade starts from the pose shown at this moment, x = 5, and not from B's own x = 10,
  // which would make the body jump.
  animator->CrossFade("C", 1.0f);
  animator->Update(0.0f);
  EXPECT_TRUE(Near(BodyAt(), {5, 0, 0}));  // no jump
  animator->Update(0.5f);
  // Halfway between the held (5, 0, 0) and C's (0, 0, 20). The interrupted target B now counts as
  // the state being left.
  EXPECT_TRUE(Near(BodyAt(), {2.5f, 0, 10}));
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("B"));
  animator->Update(0.5f);
  EXPECT_TRUE(Near(BodyAt(), {0, 0, 20}));
}

TEST_F(AnimatorTest, TransitionDurationCrossFadesAndOffsetSetsTheStart) {
  Json go = To("B", {When("b", "If")});
  go["duration"] = 0.5f;
  go["offset"] = 0.5f;
  Use(Controller({State("A", Hold({0, 0, 0}), {go}), State("B", Slide({}, {4, 0, 0}, 1, true))}));
  animator->SetBool("b", true);
  animator->Update(0.125f);
  EXPECT_TRUE(animator->IsInTransition(0));
  // The update that starts the transition puts B at its offset and adds nothing to it yet.
  EXPECT_FLOAT_EQ(animator->GetNextAnimatorStateInfo(0).normalizedTime, 0.5f);
  animator->Update(0.25f);  // halfway: A at 0, B at 0.75 of its slide
  // B stands at 0.75 of its slide to 4, so x = 3. The fade has used 0.25 of its 0.5 s, and half of
  // 3 is 1.5.
  EXPECT_TRUE(Near(BodyAt(), {1.5f, 0, 0}));
}

TEST_F(AnimatorTest, UpperLayerBlendsOverByItsWeightAndLeavesTheRestAlone) {
  Json controller = Controller({State("Walk", Slide({}, {1, 0, 0}, 1, true))});
  controller["layers"].push_back({{"name", "Look"},
                                  {"weight", 0.5f},
                                  {"states", {State("Nod", Slide({0, 1, 0}, {0, 1, 4}, 1, true, "Body/Head"))}}});
  Use(controller);
  animator->Update(0.5f);
  EXPECT_TRUE(Near(BodyAt(), {0.5f, 0, 0}));
  EXPECT_TRUE(Near(head->transform()->localPosition(), {0, 1, 1}));  // halfway to (0, 1, 2)
  // The full path takes its first part from the layer's name, so equal state names in two layers
  // get different hashes.
  EXPECT_EQ(animator->GetCurrentAnimatorStateInfo(1).fullPathHash, Animator::StringToHash("Look.Nod"));
  // With no weight the layer adds nothing. The base layer does not animate the head either, which
  // leaves the rest pose.
  animator->SetLayerWeight(1, 0.0f);
  animator->Update(0.0f);
  EXPECT_TRUE(Near(head->transform()->localPosition(), {0, 1, 0}));  // its pose when bound
}

TEST_F(AnimatorTest, RebindPutsTheBoundPoseBackAndStartsOver) {
  // Has to come before the controller is set: the pose found at binding is what Rebind returns to.
  body->transform()->SetLocalScale({2, 2, 2});
  Json grow = Slide({}, {1, 0, 0}, 1, true);
  grow["curves"].push_back({{"path", "Body"}, {"property", "localScale"}, {"keys", {Key(0, {3, 3, 3})}}});
  Use(Controller({State("Walk", Slide({0, 0, 7}, {0, 0, 7}, 1, true), {To("Grow", {When("i", "Equals", 1)})}),
                  State("Grow", grow)}));
  animator->Update(0.125f);
  EXPECT_TRUE(Near(body->transform()->localScale(), {2, 2, 2}));  // Walk leaves the scale at rest
  animator->SetInteger("i", 1);
  animator->Update(0.125f);
  animator->Update(0.125f);
  EXPECT_TRUE(Near(body->transform()->localScale(), {3, 3, 3}));

  animator->Rebind();
  // Read without an update in between, so Rebind itself must write the pose back.
  EXPECT_TRUE(Near(body->transform()->localScale(), {2, 2, 2}));
  EXPECT_TRUE(Near(BodyAt(), {0, 0, 0}));
  // Parameters return to their defaults as well. With 1 still in place the next update would go
  // straight to "Grow" again.
  EXPECT_EQ(animator->GetInteger("i"), 0);
  EXPECT_TRUE(InState("Walk"));
  EXPECT_FLOAT_EQ(Time(), 0.0f);
}

// ---- assets -----------------------------------------------------------------------------------

TEST_F(AnimatorTest, OverrideControllerPlaysTheBaseGraphWithClipsSwapped) {
  Json near = Slide({}, {1, 0, 0}, 1, true);
  // The override below refers to this name, while the state refers to the clip's path. Neither is
  // the state's name "Walk".
  near["name"] = "Move";
  dir.Write("Anim/Move.anim", near.dump());
  dir.Write("Anim/Far.anim", Slide({}, {0, 0, 8}, 1, true).dump());
  dir.Write("Ctl/Base.controller", Controller({State("Walk", "Anim/Move")}).dump());
  dir.Write("Ctl/Skin.overrideController", R"({"controller": "Ctl/Base", "clips": {"Move": "Anim/Far"}})");
  resources::Store().Reindex();

  auto skin = resources::Load<RuntimeAnimatorController>("Ctl/Skin");
  // Loading through the common base type still has to give the kind of controller that the asset
  // describes.
  ASSERT_NE(dynamic_cast<AnimatorOverrideController*>(skin.get()), nullptr);
  animator->SetController(skin);
  animator->Update(0.5f);
  EXPECT_TRUE(InState("Walk"));
  // Half of the replacement's slide to z = 8. The base clip would have moved x instead.
  EXPECT_TRUE(Near(BodyAt(), {0, 0, 4}));

  animator->SetController(resources::Load<RuntimeAnimatorController>("Ctl/Base"));
  animator->Update(0.5f);
  EXPECT_TRUE(Near(BodyAt(), {0.5f, 0, 0}));
}

TEST_F(AnimatorTest, TemplateFieldsLoadTheControllerAndSpeed) {
  dir.Write("Ctl/Walk.controller", Controller({State("Walk", Slide({}, {1, 0, 0}, 1, true))}).dump());
  resources::Store().Reindex();
  auto tmpl = Template::Parse(R"({"name": "Pet", "children": [{"name": "Body"}],
      "components": [{"type": "Animator", "controller": "Ctl/Walk", "speed": 2, "applyRootMotion": true,
                      "cullingMode": "CullCompletely"}]})",
                              "pet");
  ASSERT_NE(tmpl, nullptr);
  LogCapture log;
  Node* pet = Instantiate(*tmpl);
  ASSERT_NE(pet, nullptr);
  auto* a = pet->GetComponent<Animator>();
  ASSERT_NE(a, nullptr);
  EXPECT_FLOAT_EQ(a->speed(), 2.0f);
  EXPECT_EQ(a->controller()->path(), "Ctl/Walk");
  EXPECT_EQ(a->cullingMode(), AnimatorCullingMode::CullCompletely);
  // Nothing draws the pet in this test, so under CullCompletely the frame would leave it where it
  // is.
  a->SetCullingMode(AnimatorCullingMode::AlwaysAnimate);
  world.Frame();
  // One frame of 0.125 s at the template's speed of 2.
  EXPECT_TRUE(Near(pet->Find("Body")->transform()->localPosition(), {0.25f, 0, 0}));
  EXPECT_TRUE(log.texts().empty());
}

// ---- failures ----------------------------------------------------------------------------------

TEST_F(AnimatorTest, WithoutAControllerCallsDoNothingAndSayItOnce) {
  LogCapture log;
  world.RunFrames(3);
  EXPECT_TRUE(log.texts().empty());  // an idle animator without a controller is quiet
  animator->SetInteger("State", 1);
  animator->Play("Idle");
  EXPECT_FALSE(animator->HasParameter("State"));
  EXPECT_TRUE(animator->parameters().empty());
  EXPECT_EQ(animator->GetCurrentAnimatorStateInfo(0).fullPathHash, 0);
  // Two calls failed, SetInteger and Play, but the missing controller is reported once. The plain
  // queries after them give empty answers without a line of their own.
  EXPECT_EQ(log.texts(), (std::vector<std::string>{"engine: error: animator on 'Model' has no controller"}));
}

TEST_F(AnimatorTest, UnknownNamesAreReportedOncePerName) {
  Use(Controller({State("Idle", Hold({}))}));
  LogCapture log;
  // Six calls fail in each round, yet four lines remain. GetFloat repeats the name that SetInteger
  // reported, CrossFade repeats the state of Play, and later rounds add nothing.
  for (int i = 0; i < 3; ++i) {
    animator->SetInteger("Nope", 1);
    animator->GetFloat("Nope");
    animator->SetFloat("i", 1.0f);  // an int, not a float
    animator->Play("Missing");
    animator->CrossFade("Missing", 0.5f);
    animator->IsInTransition(4);
    world.Frame();
  }
  EXPECT_EQ(log.texts(), (std::vector<std::string>{
                             "engine: error: animator on 'Model' has no parameter 'Nope'",
                             "engine: error: animator on 'Model' has parameter 'i' of type int, not float",
                             "engine: error: animator on 'Model' has no state 'Missing'",
                             "engine: error: animator on 'Model' has no layer 4",
                         }));
  EXPECT_TRUE(animator->HasParameter("i"));
  EXPECT_FALSE(animator->HasParameter("Nope"));
  EXPECT_TRUE(InState("Idle"));
}

TEST_F(AnimatorTest, MissingOrDestroyedNodesAreSkipped) {
  // Created before the controller is set, so the warning is caught whether it comes with binding
  // or with the first update.
  LogCapture log;
  Use(Controller({State("Walk", Slide({}, {1, 0, 0}, 1, true, "Ghost")), State("Run", Slide({}, {1, 0, 0}, 1, true))}));
  animator->Update(0.25f);
  EXPECT_EQ(log.texts(LogLevel::Warning),
            (std::vector<std::string>{
                "engine: warning: animator on 'Model': clip 'Walk' animates 'Ghost', which is not below it"}));
  animator->Play("Run");
  // "Run" animates this node, so the next update meets a target that has gone. From here on the
  // body pointer must not be used, which is why only the state is checked.
  world.DestroyImmediate(body);
  animator->Update(0.25f);
  EXPECT_TRUE(InState("Run"));
}

}  // namespace
