#include "engine/core/JsonText.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <string>

using namespace engine;
using testing_support::LogCapture;

namespace {

std::string Nested(int depth, const char* open = "[", const char* close = "]") {
  std::string text;
  for (int i = 0; i < depth; ++i) text += open;
  for (int i = 0; i < depth; ++i) text += close;
  return text;
}

TEST(ParseJson, AcceptsNestingUpToTheLimitAndCountsNoBracketsInsideStrings) {
  const std::string brackets(5000, '[');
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

}  // namespace
