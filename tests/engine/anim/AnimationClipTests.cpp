/*
 * Feeds JSON text to AnimationClip::Parse and checks the clip that comes back: sampled curve
 * values, defaults filled in from the content, and the handling of bad input. Two kinds of failure
 * are kept apart. A faulty curve or event is logged and dropped while the clip survives, but text
 * that can't be a clip at all gives null. The error tests capture the log and compare its wording,
 * so a changed message in the parser must be changed here too.
 */
#include "engine/anim/AnimationClip.h"
#include "support/LogCapture.h"
#include "support/MathExpect.h"

#include <gtest/gtest.h>

using namespace engine;
using testing_math::Near;
using testing_math::SameRotation;
using testing_support::LogCapture;

namespace {

// Wraps one curve object in a minimal clip, so a test reads its result at curves()[0].
std::shared_ptr<AnimationClip> OneCurve(const std::string& curve) {
  return AnimationClip::Parse(R"({"curves": [)" + curve + "]}", "Anim/Test");
}

// In the first case time 0.5 lies a quarter of the way from key 0 to key 2, so x = 4 * 0.25 = 1
// and y = 2 - 2 * 0.25 = 1.5. This fails if the keys are left in the order written.
TEST(AnimationClip, VectorCurvesInterpolateAsKeyed) {
  struct Case {
    const char* curve;
    float time;
    Vector3 expected;
  } cases[] = {
      // Straight segments by default, whatever order the keys come in.
      {R"({"property": "localPosition", "keys": [{"time": 2, "value": [4, 0, -2]}, {"time": 0, "value": [0, 2, 0]}]})",
       0.5f,
       {1, 1.5f, -0.5f}},
      {R"({"property": "localScale", "keys": [{"time": 0, "value": [1, 1, 1]}, {"time": 1, "value": [3, 3, 3]},
                                               {"time": 2, "value": [3, 0, 3]}]})",
       1.5f,
       {3, 1.5f, 3}},
      {R"({"property": "localPosition", "interpolation": "constant",
           "keys": [{"time": 0, "value": [1, 1, 1]}, {"time": 1, "value": [5, 5, 5]}]})",
       0.99f,
       {1, 1, 1}},
      // Flat tangents make a smoothstep: 3t^2 - 2t^3 at t = 0.25.
      {R"({"property": "localPosition", "keys": [{"time": 0, "value": [0, 0, 0], "outTangent": [0, 0, 0]},
                                                 {"time": 1, "value": [1, 1, 1], "inTangent": [0, 0, 0]}]})",
       0.25f, Vector3(0.15625f)},
      // Before the first and after the last key the ends hold.
      {R"({"property": "localPosition", "keys": [{"time": 1, "value": [1, 2, 3]}, {"time": 2, "value": [2, 2, 2]}]})",
       -1.0f,
       {1, 2, 3}},
  };
  // The size is asserted before curves()[0] is touched, since a dropped curve would leave the
  // vector empty.
  for (const auto& c : cases) {
    auto clip = OneCurve(c.curve);
    ASSERT_NE(clip, nullptr) << c.curve;
    ASSERT_EQ(clip->curves().size(), 1u) << c.curve;
    EXPECT_TRUE(Near(clip->curves()[0].SampleVector(c.time), c.expected)) << c.curve;
  }
}

TEST(AnimationClip, RotationsFromEulerOrQuaternionKeys) {
  auto euler = OneCurve(R"({"path": "Head", "property": "localEulerAngles",
                            "keys": [{"time": 0, "value": [0, 0, 0]}, {"time": 1, "value": [0, 90, 0]}]})");
  ASSERT_NE(euler, nullptr);
  // The curve remembers that its keys were Euler angles, though SampleRotation returns a rotation
  // for both kinds.
  EXPECT_TRUE(euler->curves()[0].euler);
  EXPECT_TRUE(SameRotation(euler->curves()[0].SampleRotation(0.5f), quat::Euler(0, 45, 0)));

  // The second key is 90 degrees about y written with the opposite sign: still the short way.
  auto q = OneCurve(R"({"property": "localRotation",
                        "keys": [{"time": 0, "value": [0, 0, 0, 1]}, {"time": 1, "value": [0, -0.70710678, 0, -0.70710678]}]})");
  ASSERT_NE(q, nullptr);
  // q and -q are the same rotation, but blending their raw numbers is not: halfway from (0, 0, 0,
  // 1) to this key would point to -135 degrees about y. One end's sign must be flipped to reach
  // 45.
  EXPECT_TRUE(SameRotation(q->curves()[0].SampleRotation(0.5f), quat::Euler(0, 45, 0), 1e-3f));
  EXPECT_TRUE(SameRotation(q->curves()[0].SampleRotation(1.0f), quat::Euler(0, 90, 0)));
}

// Without a name the clip takes the last part of its path, "Run". Without a length it lasts until
// its latest key or event, here the event at 0.8 and not the key at 0.5. Events come out sorted by
// time, so "A" precedes "B".
TEST(AnimationClip, NameLengthAndEventsDefaultFromTheContent) {
  auto clip = AnimationClip::Parse(R"({"curves": [{"path": "Body", "property": "localPosition",
                                                   "keys": [{"time": 0.5, "value": [0, 0, 0]}]}],
                                       "events": [{"time": 0.8, "name": "B"}, {"time": 0.2, "name": "A", "argument": "x"}]})",
                                   "Anim/Pet/Run");
  ASSERT_NE(clip, nullptr);
  EXPECT_EQ(clip->name(), "Run");
  EXPECT_FLOAT_EQ(clip->length(), 0.8f);
  EXPECT_FALSE(clip->loop());
  ASSERT_EQ(clip->events().size(), 2u);
  EXPECT_EQ(clip->events()[0].name, "A");
  EXPECT_EQ(clip->events()[0].argument, "x");
  EXPECT_EQ(clip->events()[1].argument, "");
  EXPECT_EQ(clip->curves()[0].path, "Body");

  // Values that are given win over the defaults, and a clip with neither curves nor events is
  // still valid.
  auto named = AnimationClip::Parse(R"({"name": "Walk", "length": 2, "loop": true})", "Anim/Other");
  ASSERT_NE(named, nullptr);
  EXPECT_EQ(named->name(), "Walk");
  EXPECT_FLOAT_EQ(named->length(), 2.0f);
  EXPECT_TRUE(named->loop());
}

TEST(AnimationClip, FaultyPartsAreReportedAndLeftOut) {
  struct Case {
    const char* part;
    const char* error;
  } cases[] = {
      {R"({"curves": [{"property": "color", "keys": [{"time": 0, "value": [1, 1, 1]}]}]})",
       "curve 0 has an unknown property 'color'"},
      {R"({"curves": [{"property": "localRotation", "keys": [{"time": 0, "value": [0, 0, 0]}]}]})",
       "curve 0 key 0 needs a time and a value of 4 numbers (tangents likewise)"},
      {R"({"curves": [{"property": "localPosition", "keys": []}]})", "curve 0 has no keys"},
      {R"({"curves": [{"property": "localPosition", "interpolation": "cubic", "keys": [{"time": 0, "value": [0, 0, 0]}]}]})",
       "curve 0 has an unknown interpolation 'cubic'"},
      {R"({"events": [{"time": 1}]})", "event 0 needs a time and a name"},
  };
  // A new capture for every case keeps the count at that case's own messages: exactly one per
  // faulty part.
  for (const auto& c : cases) {
    LogCapture log;
    auto clip = AnimationClip::Parse(c.part, "Anim/Bad");
    ASSERT_NE(clip, nullptr) << c.part;
    EXPECT_TRUE(clip->curves().empty() && clip->events().empty()) << c.part;
    ASSERT_EQ(log.texts().size(), 1u) << c.part;
    EXPECT_EQ(log.texts()[0], std::string("engine: error: animation clip 'Anim/Bad', ") + c.error);
  }
}

TEST(AnimationClip, TextThatIsNoClipGivesNull) {
  // The second text is valid JSON but not an object, and the third is an object whose loop is not
  // a boolean; both are refused as a whole, like the text that isn't JSON.
  for (const char* text : {"not json", "[1, 2]", R"({"loop": "yes"})"}) {
    LogCapture log;
    EXPECT_EQ(AnimationClip::Parse(text, "Anim/Bad"), nullptr) << text;
    ASSERT_EQ(log.texts().size(), 1u) << text;
    EXPECT_TRUE(log.texts()[0].starts_with("engine: error: animation clip 'Anim/Bad'")) << log.texts()[0];
  }
}

}  // namespace
