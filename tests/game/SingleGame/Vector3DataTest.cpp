/*
 * Checks conversions of a three-number value to and from engine vectors and JSON. Reading is all
 * or nothing: it either fills the three numbers or reports failure with one log line.
 */
#include "SingleGame/Vector3Data.h"

#include "support/LogCapture.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

namespace {

TEST(Vector3Data, ConvertsBetweenPlaneAndSpace) {
  EXPECT_EQ(Vector3Data(engine::Vector2(1, 2)).ToVector3(), engine::Vector3(1, 2, 0));
  EXPECT_EQ(Vector3Data(1, 2, 3).ToVector2(), engine::Vector2(1, 2));
  EXPECT_EQ(Vector3Data(engine::Vector3(4, 5, 6)).ToVector3(), engine::Vector3(4, 5, 6));
}

TEST(Vector3Data, ReadsOnlyAnObjectOfThreeNumbers) {
  struct Case {
    const char* json;
    bool ok;
  };
  // Key order does not matter. 1e99 parses as a JSON number but lies beyond float range, so it is
  // refused.
  const Case cases[] = {
      {R"({"z": 3, "x": 1, "y": 2})", true},     {R"({"x": 1, "y": 2})", false},
      {R"({"x": 1, "y": "2", "z": 3})", false},  {R"([1, 2, 3])", false},
      {R"({"x": 1, "y": 2, "z": 1e99})", false},
  };
  for (const auto& c : cases) {
    testing_support::LogCapture log;
    // Starting from 7, 7, 7 shows whether a failed read left a partial result behind.
    Vector3Data v(7, 7, 7);
    EXPECT_EQ(v.FromJson(nlohmann::json::parse(c.json), "spawn"), c.ok) << c.json;
    EXPECT_EQ(v.ToVector3(), c.ok ? engine::Vector3(1, 2, 3) : engine::Vector3(7, 7, 7)) << c.json;
    EXPECT_EQ(log.texts().size(), c.ok ? 0u : 1u) << c.json;
  }
  EXPECT_EQ(Vector3Data(1, 2, 3).ToJson(), nlohmann::json::parse(R"({"x": 1, "y": 2, "z": 3})"));
}

}  // namespace
