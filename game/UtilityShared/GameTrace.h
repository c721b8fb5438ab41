#pragma once
// Where the level play reports what happens in a run (level started, food eaten, blocks and
// enemies met, fever, the boss, each blow, the result), for the headless trace. Nothing is built
// unless a sink listens, so reporting costs a branch in normal play.
#include <nlohmann/json.hpp>

#include <functional>
#include <string_view>

class GameTrace {
 public:
  using Fields = nlohmann::ordered_json;
  using Sink = std::function<void(std::string_view event, const Fields& fields)>;

  // Replaces the sink (an empty one stops tracing).
  static void SetSink(Sink sink);
  static bool enabled();
  // `fields` is an object of what the event carries; `make` builds it only when a sink listens.
  static void Report(std::string_view event, const std::function<Fields()>& make = {});
  // A float as the double of its shortest text, so 112.3f reads 112.3 and not 112.30000305.
  static double Number(float value);
};
