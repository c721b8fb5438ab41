#include "UtilityShared/GameTrace.h"

#include "engine/base/StdCompat.h"

#include <cstdlib>
#include <string>

namespace {
GameTrace::Sink& TheSink() {
  static GameTrace::Sink sink;
  return sink;
}
}  // namespace

void GameTrace::SetSink(Sink sink) { TheSink() = std::move(sink); }

bool GameTrace::enabled() { return static_cast<bool>(TheSink()); }

void GameTrace::Report(std::string_view event, const std::function<Fields()>& make) {
  const Sink& sink = TheSink();
  if (!sink) return;
  // Without a maker the sink still gets an empty object rather than null.
  sink(event, make ? make() : Fields::object());
}

double GameTrace::Number(float value) { return std::strtod(engine::stdc::ShortestText(value).c_str(), nullptr); }
