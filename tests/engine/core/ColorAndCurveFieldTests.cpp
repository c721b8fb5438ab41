/*
 * Feeds JSON snippets to the field readers for colours and animation curves and checks the values
 * they produce. Good input is loaded and, for curves, saved and loaded again; bad input has to
 * leave the target as it was and log one line, which LogCapture collects.
 */
#include "engine/core/Node.h"
#include "engine/core/ReflectionJson.h"

#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace engine;
using testing_support::LogCapture;

namespace {

struct ColorCase {
  const char* json;
  Color expected;
};

class ColorFields : public ::testing::TestWithParam<ColorCase> {};

TEST_P(ColorFields, ReadEveryWrittenForm) {
  Color c;
  ReadContext ctx(nullptr, "test");
  FieldTraits<Color>::Load(c, Json::parse(GetParam().json), ctx);
  EXPECT_TRUE(color::Approximately(c, GetParam().expected)) << GetParam().json;
}

// Alpha defaults to 1 when it is left out, in the array form and the hex form alike. In the last
// case the hex pair 80 is 128, so alpha is 128 / 255, about 0.5.
INSTANTIATE_TEST_SUITE_P(Table, ColorFields,
                         ::testing::Values(ColorCase{"[1, 0.5, 0]", {1, 0.5f, 0, 1}},
                                           ColorCase{"[0, 0, 0, 0.25]", {0, 0, 0, 0.25f}},
                                           ColorCase{"\"#00FF00\"", {0, 1, 0, 1}},
                                           ColorCase{"\"#0000ff80\"", {0, 0, 1, 128.0f / 255.0f}}));

TEST(ColorField, ABadValueIsReportedAndLeavesTheColour) {
  LogCapture log;
  ReadContext ctx(nullptr, "Pet");
  // In turn: an unknown string, too few channels, a channel of the wrong type, and no array or
  // string at all.
  for (const char* bad : {"\"red\"", "[1, 0]", "[1, \"0\", 0]", "5"}) {
    Color c = color::Yellow;
    FieldTraits<Color>::Load(c, Json::parse(bad), ctx);
    EXPECT_EQ(c, color::Yellow) << bad;
  }
  EXPECT_EQ(log.texts().size(), 4u);
}

TEST(CurveField, KeysRoundTripWithStepTangentsAsNull) {
  ReadContext ctx(nullptr, "test");
  AnimationCurve curve;
  // The keys are given out of order on purpose. A null outTangent is read as infinity, which marks
  // a step.
  FieldTraits<AnimationCurve>::Load(
      curve, Json::parse(R"([{"time": 1, "value": 2}, {"time": 0, "value": 0, "outTangent": null}])"), ctx);
  ASSERT_EQ(curve.length(), 2u);
  EXPECT_EQ(curve.keys()[0].time, 0.0f);  // sorted by time
  EXPECT_TRUE(std::isinf(curve.keys()[0].outTangent));
  EXPECT_EQ(curve.Evaluate(0.5f), 0.0f);  // a step holds the earlier value
  WriteContext out(nullptr);
  Json saved = FieldTraits<AnimationCurve>::Save(curve, out);
  // JSON has no infinity, so a step has to be written as null again or the reload would lose it.
  EXPECT_TRUE(saved[0]["outTangent"].is_null());
  EXPECT_EQ(saved[1]["value"], 2.0);
  AnimationCurve again;
  FieldTraits<AnimationCurve>::Load(again, saved, ctx);
  EXPECT_EQ(again.Evaluate(0.5f), 0.0f);
  EXPECT_EQ(again.Evaluate(1.0f), 2.0f);
}

TEST(CurveField, AKeyWithoutTimeOrValueIsReported) {
  LogCapture log;
  ReadContext ctx(nullptr, "test");
  AnimationCurve curve = AnimationCurve::Linear(0, 0, 1, 1);
  FieldTraits<AnimationCurve>::Load(curve, Json::parse(R"([{"time": 0}])"), ctx);
  // The two keys are those of the Linear curve set up before the load.
  EXPECT_EQ(curve.length(), 2u);
  EXPECT_EQ(log.texts().size(), 1u);
}

}  // namespace
