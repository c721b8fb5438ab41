/*
 * Checks the JSON entry points on nesting depth, broken text and number ranges. ParseJson logs one
 * line on failure and TryParseJson hands back the reason instead; both signal failure with a
 * discarded value. JsonNumber gives a number only if the target type can hold it.
 */
#include "engine/core/JsonText.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <string>

using namespace engine;
using testing_support::LogCapture;

namespace {

// Depth counts repeats, not levels: an opener such as {"a":[ adds two levels each time.
std::string Nested(int depth, const char* open = "[", const char* close = "]") {
  std::string text;
  for (int i = 0; i < depth; ++i) text += open;
  for (int i = 0; i < depth; ++i) text += close;
  return text;
}

TEST(ParseJson, AcceptsNestingUpToTheLimitAndCountsNoBracketsInsideStrings) {
  const std::string brackets(5000, '[');
  // The first two texts nest exactly to the limit. In the others the 5000 brackets are string
  // content, and in the last an escaped quote comes before them, which must not be taken for the
  // end of the string.
  for (const std::string& text : {Nested(kMaxJsonDepth), Nested(kMaxJsonDepth / 2, "{\"a\":[", "]}"),
                                  "{\"s\": \"" + brackets + "\"}", "[\"\\\"" + brackets + "\"]"}) {
    LogCapture log;
    EXPECT_FALSE(ParseJson(text, "test").is_discarded()) << text.substr(0, 40);
    EXPECT_TRUE(log.texts().empty());
  }
}

TEST(ParseJson, RefusesDeepNestingAndBrokenTextWithOneLine) {
  struct Case {
    std::string text;
    const char* error;
  };
  for (const Case& c : {Case{Nested(kMaxJsonDepth + 1), "engine: error: asset 'x' nests deeper than 256 levels"},
                        Case{Nested(100000, "{\"a\":[", "]}"), "engine: error: asset 'x' nests deeper than 256 levels"},
                        Case{"{\"a\": [1, 2}", "engine: error: asset 'x' is not valid JSON"},
                        Case{"", "engine: error: asset 'x' is not valid JSON"}}) {
    LogCapture log;
    EXPECT_TRUE(ParseJson(c.text, "asset 'x'").is_discarded()) << c.text.substr(0, 40);
    EXPECT_EQ(log.texts(), std::vector<std::string>{c.error});
  }
}

TEST(TryParseJson, GivesTheReasonInsteadOfALine) {
  LogCapture log;
  std::string error;
  EXPECT_TRUE(TryParseJson(Nested(kMaxJsonDepth + 1), error).is_discarded());
  EXPECT_EQ(error, "nests deeper than 256 levels");
  EXPECT_TRUE(TryParseJson("{\"a\":", error).is_discarded());
  EXPECT_EQ(error, "is not valid JSON");
  // Cleared so the check below shows that a successful parse writes no reason.
  error.clear();
  EXPECT_EQ(TryParseJson("{\"a\": 1}", error)["a"], 1);
  EXPECT_EQ(error, "");
  EXPECT_TRUE(log.texts().empty());
}

TEST(JsonNumber, GivesOnlyWhatTheTypeCanHold) {
  using J = nlohmann::json;
  EXPECT_EQ(JsonNumber<int>(J(7)), 7);
  EXPECT_EQ(JsonNumber<int>(J(-2.9)), -2);  // a fraction is cut off
  // Above the largest int, but in range once the fraction is cut; 2147483648.0 below is not.
  EXPECT_EQ(JsonNumber<int>(J(2147483647.5)), 2147483647);
  EXPECT_EQ(JsonNumber<int>(J(-2147483648.0)), -2147483647 - 1);
  EXPECT_EQ(JsonNumber<std::uint8_t>(J(255u)), 255);
  EXPECT_EQ(JsonNumber<float>(J(1e38)), 1e38f);
  EXPECT_EQ(JsonNumber<double>(J(18446744073709551615u)), 18446744073709551615.0);
  // 4294967296 is 2^32, which a plain cast to a 32-bit int would turn into 0. Strings, booleans
  // and null are not converted.
  for (const J& j :
       {J(2147483648.0), J(1e30), J(-1e30), J(4294967296LL), J(18446744073709551615u), J("7"), J(true), J(nullptr)})
    EXPECT_FALSE(JsonNumber<int>(j)) << j.dump();
  EXPECT_FALSE(JsonNumber<std::uint8_t>(J(-1)));
  EXPECT_FALSE(JsonNumber<std::uint8_t>(J(256)));
  // The largest float is about 3.4e38.
  EXPECT_FALSE(JsonNumber<float>(J(1e39)));
  EXPECT_FALSE(JsonNumber<float>(J(-1e300)));
}

}  // namespace
