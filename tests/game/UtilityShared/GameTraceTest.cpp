/*
 * Checks that trace reports reach an installed sink and that their fields are not built while none
 * is set.
 */
#include "UtilityShared/GameTrace.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(GameTrace, ReportsReachTheSinkWithTheirFieldsAndCostNothingWithoutOne) {
  int built = 0;
  auto fields = [&] {
    // Counts field builds; of the three "food" reports, just the one made with a sink raises it.
    ++built;
    return GameTrace::Fields{{"weight", GameTrace::Number(112.3f)}};
  };
  GameTrace::Report("food", fields);
  EXPECT_EQ(built, 0);

  std::vector<std::string> lines;
  GameTrace::SetSink([&](std::string_view event, const GameTrace::Fields& f) {
    lines.push_back(std::string(event) + " " + f.dump());
  });
  EXPECT_TRUE(GameTrace::enabled());
  GameTrace::Report("food", fields);
  GameTrace::Report("start");
  GameTrace::SetSink({});
  GameTrace::Report("food", fields);
  EXPECT_FALSE(GameTrace::enabled());
  EXPECT_EQ(built, 1);
  // The float is written as 112.3, not as the longer digits of its widened double.
  EXPECT_EQ(lines, (std::vector<std::string>{R"(food {"weight":112.3})", "start {}"}));
}

}  // namespace
