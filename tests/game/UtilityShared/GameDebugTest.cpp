/*
 * Checks the text forms the debug helper gives to containers and which of its log calls reach the
 * log. The formatter tests compare exact strings, including trailing separators; the level tests
 * capture the output and look at what was printed.
 */
#include "UtilityShared/GameDebug.h"

#include "UtilityShared/GameException.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <list>
#include <map>
#include <optional>
#include <vector>

namespace {

using testing_support::LogCapture;

TEST(GameDebugFormatters, ArraysAndLists) {
  const char* withNull[] = {"a", nullptr, "b"};
  EXPECT_EQ(GameDebug::GetArrStr(withNull), "[a, null, b, ]");
  // With the flag set, a newline replaces the comma and blank, and it too follows the last
  // element.
  EXPECT_EQ(GameDebug::GetArrStr(withNull, true), "[a\nnull\nb\n]");
  EXPECT_EQ(GameDebug::GetArrStr(std::vector<int>{}), "[]");
  // Floats take their short form: 100 without a decimal point, and 0.1 without rounding digits.
  EXPECT_EQ(GameDebug::GetArrStr(std::list<float>{2.5f, 100.0f, 0.1f}), "[2.5, 100, 0.1, ]");

  std::vector<std::optional<std::string>> opt = {"x", std::nullopt};
  EXPECT_EQ(GameDebug::GetListStr(opt), "[x, null, ]");
  EXPECT_EQ(GameDebug::GetListStr(std::vector<bool>{true, false}, true), "[True\nFalse\n]");
}

TEST(GameDebugFormatters, Dictionaries) {
  std::map<int, std::string> two = {{1, "x"}, {2, "y"}};
  EXPECT_EQ(GameDebug::GetDictStr(two), "[1:x],[2:y],");
  EXPECT_EQ(GameDebug::GetDictStr(two, true), "[1:x]\n[2:y]\n");
  EXPECT_EQ(GameDebug::GetDictStr(std::map<std::string, float>{}), "");
}

TEST(GameDebugFormatters, FloatTables) {
  struct Case {
    std::vector<std::vector<float>> table;
    std::string text;
  };
  // Each value is followed by a comma and each row by a newline, so three empty rows still give
  // three newlines while an empty table gives nothing.
  const Case cases[] = {
      {{{1, 2}, {3, 4}}, "1,2,\n3,4,\n"},
      {{}, ""},
      {{{}, {}, {}}, "\n\n\n"},
      {{{112.3f, -0.5f}}, "112.3,-0.5,\n"},
  };
  for (const auto& c : cases) EXPECT_EQ(GameDebug::GetArrStr(c.table), c.text);
}

TEST(GameDebugLevels, OnlyErrorsAndExceptionsPrint) {
  LogCapture log;
  GameDebug::Log("info", "tag");
  GameDebug::LogNotes(42);
  GameDebug::LogShowy(std::string("showy"));
  EXPECT_TRUE(log.lines().empty());

  GameDebug::LogError("x", "battle-7");
  GameDebug::LogError(nullptr);
  GameDebug::LogError(1.5f);
  // The second argument "battle-7" does not appear in the printed text.
  EXPECT_EQ(log.texts(), (std::vector<std::string>{"x", "null", "1.5"}));
  EXPECT_EQ(log.lines().size(), 3u);
}

TEST(GameDebugLevels, ExceptionPrintsMessageThenTrace) {
  LogCapture log;
  GameDebug::LogException(std::runtime_error("plain"));
  GameDebug::LogException(GameException("ours"));
  auto texts = log.texts();
  ASSERT_EQ(texts.size(), 2u);
  // A standard exception brings no trace, so the message and its newline are all there is.
  EXPECT_EQ(texts[0], "plain\n");
  EXPECT_TRUE(texts[1].starts_with("ours\n")) << texts[1];
  EXPECT_GT(texts[1].size(), std::string("ours\n").size());
}

}  // namespace
