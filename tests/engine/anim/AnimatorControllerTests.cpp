/*
 * Loads animator controllers and override controllers from JSON and checks both the resulting
 * object graph and the exact log lines. The fixture writes a small asset tree to a temporary
 * directory and points the resource system at it. Tests then either load by path or hand text
 * straight to Parse, where the path serves as the name in messages. The common rule is that a
 * faulty part is dropped with one error while the rest loads, and that text of the wrong overall
 * shape gives null. A LogCapture has to exist before the call whose messages are compared.
 */
#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/AnimatorOverrideController.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

using namespace engine;
using testing_support::LogCapture;
using testing_support::TempDir;

namespace {

class ControllerAssets : public ::testing::Test {
 protected:
  // The files are written before SetRoot, so they are already there when the root is set. A test
  // that adds files later has to call Reindex before it loads them.
  ControllerAssets() {
    dir.Write("Anim/Run.anim", R"({"name": "Run", "length": 0.8, "loop": true})");
    dir.Write("Anim/FastRun.anim", R"({"length": 0.4, "loop": true})");
    dir.Write("Ctl/Pet.controller", kPet);
    resources::SetRoot(dir.path());
  }
  // The values are chosen to show up if they are ignored: the default state is the second one,
  // speeds are not 1 and the exit time of Run is contradicted by its flag. The first layer has no
  // name, and the second has neither a default state nor a clip.
  static constexpr const char* kPet = R"({
    "parameters": [{"name": "State", "type": "Int", "default": 1}, {"name": "RunSpeed", "type": "Float", "default": 1.5},
                   {"name": "Grounded", "type": "Bool", "default": true}, {"name": "Attack", "type": "Trigger"}],
    "layers": [
      {"defaultState": "Run",
       "states": [{"name": "Idle", "clip": {"length": 1}, "transitions": [{"to": "Run", "exitTime": 0.9}]},
                  {"name": "Run", "clip": "Anim/Run", "speed": 2, "speedParameter": "RunSpeed",
                   "transitions": [{"to": "Idle", "duration": 0.2, "offset": 0.1, "hasExitTime": false, "exitTime": 0.5,
                                    "conditions": [{"parameter": "State", "mode": "Equals", "threshold": 1},
                                                   {"parameter": "Attack", "mode": "If"}]}]}],
       "anyState": [{"to": "Idle", "canTransitionToSelf": true, "conditions": [{"parameter": "Grounded", "mode": "IfNot"}]}]},
      {"name": "Face", "weight": 0.3, "states": [{"name": "Blink"}]}]})";
  TempDir dir;
};

TEST_F(ControllerAssets, LoadsParametersLayersStatesAndTransitions) {
  LogCapture log;
  auto c = resources::Load<AnimatorController>("Ctl/Pet");
  ASSERT_NE(c, nullptr);
  // An empty log matters as much as the pointer, because a controller with dropped parts is not
  // null either.
  EXPECT_TRUE(log.texts().empty());

  ASSERT_EQ(c->parameters().size(), 4u);
  EXPECT_EQ(c->parameters()[0].type, AnimatorControllerParameterType::Int);
  EXPECT_EQ(c->parameters()[0].defaultInt, 1);
  EXPECT_FLOAT_EQ(c->parameters()[1].defaultFloat, 1.5f);
  EXPECT_TRUE(c->parameters()[2].defaultBool);
  EXPECT_EQ(c->parameters()[3].type, AnimatorControllerParameterType::Trigger);
  EXPECT_EQ(c->FindParameter("Attack"), 3);
  // Lookup is case-sensitive, and a miss gives -1 rather than an error.
  EXPECT_EQ(c->FindParameter("attack"), -1);

  ASSERT_EQ(c->layers().size(), 2u);
  const auto& base = c->layers()[0];
  // The layer has no name in the text, so it gets this one. Error messages and full state paths
  // use it too.
  EXPECT_EQ(base.name, "Base Layer");
  // State names are resolved to indexes on loading: "Run" is the second state, hence 1. Parameters
  // and transition destinations are stored the same way.
  EXPECT_EQ(base.defaultState, 1);
  EXPECT_EQ(c->layers()[1].name, "Face");
  EXPECT_FLOAT_EQ(c->layers()[1].defaultWeight, 0.3f);
  // A state may do without a clip. It is kept with a null pointer and reports nothing.
  EXPECT_EQ(c->layers()[1].states[0].clip, nullptr);

  const auto& run = base.states[1];
  // Compares pointers, so both the controller and a direct load must hand out the same clip object
  // for one path.
  EXPECT_EQ(run.clip, resources::Load<AnimationClip>("Anim/Run"));
  EXPECT_FLOAT_EQ(run.speed, 2.0f);
  EXPECT_EQ(run.speedParameter, 1);
  ASSERT_EQ(run.transitions.size(), 1u);
  const auto& toIdle = run.transitions[0];
  EXPECT_EQ(toIdle.destination, 0);
  EXPECT_FALSE(toIdle.hasExitTime);  // said so, although an exit time is given
  EXPECT_FLOAT_EQ(toIdle.duration, 0.2f);
  EXPECT_FLOAT_EQ(toIdle.offset, 0.1f);
  ASSERT_EQ(toIdle.conditions.size(), 2u);
  EXPECT_EQ(toIdle.conditions[0].mode, AnimatorConditionMode::Equals);
  // Thresholds are floats even when the tested parameter is an int.
  EXPECT_FLOAT_EQ(toIdle.conditions[0].threshold, 1.0f);
  EXPECT_EQ(toIdle.conditions[1].parameter, 3);

  const auto& idle = base.states[0];
  EXPECT_EQ(idle.clip->name(), "Idle");          // an inline clip is named after its state
  EXPECT_TRUE(idle.transitions[0].hasExitTime);  // implied by the exit time
  EXPECT_FLOAT_EQ(idle.transitions[0].exitTime, 0.9f);
  ASSERT_EQ(base.anyStateTransitions.size(), 1u);
  EXPECT_TRUE(base.anyStateTransitions[0].canTransitionToSelf);
  EXPECT_EQ(base.anyStateTransitions[0].conditions[0].mode, AnimatorConditionMode::IfNot);
}

// Each case holds a single fault, so the one expected message shows which check found it and that
// no second check complains about the same part.
TEST_F(ControllerAssets, FaultyPartsAreReportedAndTheRestLoads) {
  struct Case {
    const char* layer;  // one layer with the fault, next to a good state "Ok"
    const char* error;
  } cases[] = {
      {R"({"states": [{"name": "Ok", "transitions": [{"to": "Nowhere", "exitTime": 1}]}]})",
       "layer 'Base Layer', transition 0 of 'Ok' goes to an unknown state 'Nowhere'"},
      {R"({"states": [{"name": "Ok", "transitions": [{"to": "Ok", "conditions": [{"parameter": "Nope", "mode": "If"}]}]}]})",
       "layer 'Base Layer', transition 0 of 'Ok' tests an unknown parameter 'Nope'"},
      {R"({"states": [{"name": "Ok", "transitions": [{"to": "Ok", "conditions": [{"parameter": "n", "mode": "If"}]}]}]})",
       "layer 'Base Layer', transition 0 of 'Ok' cannot test parameter 'n' with 'If'"},
      {R"({"states": [{"name": "Ok", "transitions": [{"to": "Ok", "conditions": [{"parameter": "t", "mode": "Equals"}]}]}]})",
       "layer 'Base Layer', transition 0 of 'Ok' cannot test parameter 't' with 'Equals'"},
      {R"({"states": [{"name": "Ok", "transitions": [{"to": "Ok", "conditions": [{"parameter": "n", "mode": "Above"}]}]}]})",
       "layer 'Base Layer', transition 0 of 'Ok' has an unknown condition mode 'Above'"},
      {R"({"states": [{"name": "Ok", "transitions": [{"to": "Ok"}]}]})",
       "layer 'Base Layer', transition 0 of 'Ok' needs a condition or an exit time"},
      {R"({"states": [{"name": "Ok"}], "anyState": [{"to": "Ok", "exitTime": 0.5}]})",
       "layer 'Base Layer', any-state transition 0 needs a condition"},
      {R"({"states": [{"name": "Ok"}, {"name": "Ok"}]})", "layer 'Base Layer', state 'Ok' is declared twice"},
      {R"({"states": [{"name": "Ok"}, {"speed": 2}]})", "layer 'Base Layer' has a state without a name"},
      {R"({"defaultState": "Nope", "states": [{"name": "Ok"}]})",
       "layer 'Base Layer' has an unknown default state 'Nope'"},
      {R"({"states": [{"name": "Ok", "clip": "Anim/Missing"}]})",
       "layer 'Base Layer', state 'Ok' has a clip 'Anim/Missing' that was not found"},
      {R"({"states": [{"name": "Ok", "speedParameter": "n"}]})",
       "layer 'Base Layer', state 'Ok' has a speed parameter 'n' that is not a float parameter"},
  };
  for (const auto& c : cases) {
    LogCapture log;
    // The two parameters make the type checks possible: an int refuses "If" and a trigger refuses
    // "Equals", while "Nope" does not exist at all.
    std::string text = std::string(R"({"parameters": [{"name": "n", "type": "Int"}, {"name": "t", "type": "Trigger"}],
                                        "layers": [)") +
                       c.layer + "]}";
    auto controller = AnimatorController::Parse(text, "Ctl/Bad");
    ASSERT_NE(controller, nullptr) << c.layer;
    ASSERT_EQ(controller->layers().size(), 1u);
    const auto& layer = controller->layers()[0];
    // One state is left in each case for different reasons: the duplicate and the nameless state
    // are dropped, but a missing clip or a bad speed parameter costs "Ok" just that field.
    ASSERT_EQ(layer.states.size(), 1u) << c.layer;
    EXPECT_EQ(layer.states[0].name, "Ok");
    // An unknown default state falls back to the first state, index 0.
    EXPECT_EQ(layer.defaultState, 0);
    // A transition with one bad condition goes as a whole. Kept without that condition, it could
    // fire when it was never meant to. For an any-state transition an exit time does not replace
    // the condition.
    EXPECT_TRUE(layer.states[0].transitions.empty() && layer.anyStateTransitions.empty()) << c.layer;
    // Compares the full list, so a follow-up message fails the test, such as "needs a condition"
    // after the only condition was refused.
    EXPECT_EQ(log.texts(),
              (std::vector<std::string>{std::string("engine: error: animator controller 'Ctl/Bad', ") + c.error}));
  }
}

TEST_F(ControllerAssets, FaultyParametersAreLeftOut) {
  LogCapture log;
  auto c = AnimatorController::Parse(R"({"parameters": [{"name": "a", "type": "Float"}, {"name": "a", "type": "Int"},
                                                        {"name": "b", "type": "Vector"}, {"type": "Bool"},
                                                        {"name": "c", "type": "Int", "default": 1e30},
                                                        {"name": "d", "type": "Float", "default": "fast"}],
                                         "layers": [{"states": [{"name": "S"}]}]})",
                                     "Ctl/Bad");
  ASSERT_NE(c, nullptr);
  // Only the first "a" is left. A bad default removes its parameter too, instead of leaving it at
  // zero: 1e30 does not fit an int and "fast" is not a number.
  ASSERT_EQ(c->parameters().size(), 1u);
  EXPECT_EQ(c->parameters()[0].type, AnimatorControllerParameterType::Float);
  // Messages come in the order of the text. A nameless parameter is reported by its zero-based
  // place in the array, counting entries already dropped: a, a, b come first, so it is number 3.
  EXPECT_EQ(log.texts(), (std::vector<std::string>{
                             "engine: error: animator controller 'Ctl/Bad', parameter 'a' is declared twice",
                             "engine: error: animator controller 'Ctl/Bad', parameter 'b' has an unknown type 'Vector'",
                             "engine: error: animator controller 'Ctl/Bad', parameter 3 has no name",
                             "engine: error: animator controller 'Ctl/Bad', parameter 'c' has a default that is not a "
                             "number in range",
                             "engine: error: animator controller 'Ctl/Bad', parameter 'd' has a default that is not a "
                             "number in range",
                         }));
}

// The three texts fail at different depths: broken JSON, layers that are not an array, and a layer
// name that is not a string.
TEST_F(ControllerAssets, TextThatIsNoControllerGivesNull) {
  for (const char* text : {"{", R"({"layers": 3})", R"({"layers": [{"name": 5}]})"}) {
    LogCapture log;
    EXPECT_EQ(AnimatorController::Parse(text, "Ctl/Bad"), nullptr) << text;
    ASSERT_EQ(log.texts().size(), 1u) << text;
    // Only the start is fixed, so the wording of the reason may differ between the texts.
    EXPECT_TRUE(log.texts()[0].starts_with("engine: error: animator controller 'Ctl/Bad'")) << log.texts()[0];
  }
}

TEST_F(ControllerAssets, OverrideReplacesClipsByNameAndReportsStrangers) {
  dir.Write(
      "Ctl/Skin.overrideController",
      R"({"controller": "Ctl/Pet", "clips": {"Run": "Anim/FastRun", "Idle": {"length": 3}, "Swim": "Anim/FastRun"}})");
  dir.Write("Ctl/Broken.overrideController", R"({"controller": "Ctl/Pet", "clips": {"Run": "Anim/Missing"}})");
  dir.Write("Ctl/Orphan.overrideController", R"({"controller": "Ctl/Missing", "clips": {}})");
  // These files did not exist when the constructor set the root.
  resources::Store().Reindex();
  LogCapture log;
  auto skin = resources::Load<AnimatorOverrideController>("Ctl/Skin");
  ASSERT_NE(skin, nullptr);
  auto pet = resources::Load<AnimatorController>("Ctl/Pet");
  // The override shares the base controller instead of copying it. ClipFor depends on that, since
  // it is asked with clip pointers taken from the base states.
  EXPECT_EQ(&skin->graph(), pet.get());
  const auto& states = pet->layers()[0].states;
  // The key "Run" is matched against the name of the clip, which Run.anim sets, and not against
  // its path.
  EXPECT_EQ(skin->ClipFor(states[1].clip), resources::Load<AnimationClip>("Anim/FastRun"));
  // The inline clip of Idle took its state's name and can be replaced by it. The replacement may
  // be inline as well, here 3 seconds long.
  EXPECT_FLOAT_EQ(skin->ClipFor(states[0].clip)->length(), 3.0f);
  EXPECT_EQ(skin->ClipFor(nullptr), nullptr);
  EXPECT_EQ(log.texts(), (std::vector<std::string>{
                             "engine: error: animator override 'Ctl/Skin', clip 'Swim' replaces nothing: the base "
                             "controller has no clip of that name",
                         }));

  // Drops the "Swim" line, so the next comparison sees just the messages of the two loads below.
  log.Clear();
  auto broken = resources::Load<AnimatorOverrideController>("Ctl/Broken");
  ASSERT_NE(broken, nullptr);
  // A replacement that cannot be found leaves the base clip in place, so the override stays
  // usable. Without a base controller there is nothing to play and the load gives null.
  EXPECT_EQ(broken->ClipFor(states[1].clip), states[1].clip);
  EXPECT_EQ(resources::Load<AnimatorOverrideController>("Ctl/Orphan"), nullptr);
  EXPECT_EQ(log.texts(), (std::vector<std::string>{
                             "engine: error: animator override 'Ctl/Broken', clip 'Run' names a clip 'Anim/Missing' "
                             "that was not found",
                             "engine: error: animator override 'Ctl/Orphan' has a base controller 'Ctl/Missing' that "
                             "was not found",
                         }));
}

}  // namespace
