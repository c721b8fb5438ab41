/*
 * Turns recorded frame times into a printable table: a heading with the frame count, one row per
 * stage in frame order, then a row for whole frames, each line led by the caller's prefix.
 */
#include "engine/core/FrameTimings.h"

#include <cstdio>

namespace engine {

const char* FrameStageName(FrameStage s) {
  switch (s) {
    case FrameStage::BeginFrame: return "begin of frame";
    case FrameStage::FixedStep: return "fixed step";
    case FrameStage::Update: return "update";
    case FrameStage::LateUpdate: return "late update";
    case FrameStage::Render: return "render";
    case FrameStage::EndOfFrame: return "end of frame";
  }
  return "?";
}

std::string FrameTimingsTable(const FrameTimings& t, const std::string& prefix) {
  char line[128];
  std::snprintf(line, sizeof line, "%llu frames, ms per frame: mean, longest\n",
                static_cast<unsigned long long>(t.frames()));
  std::string text = prefix + line;
  auto row = [&](const char* name, const StageTime& s) {
    // Times are kept in seconds, so a longest of 0.0167 prints as 16.7000. The buffer is shared,
    // so each row is appended before the next overwrites it.
    std::snprintf(line, sizeof line, "  %-15s %9.4f %9.4f\n", name, t.Mean(s) * 1e3, s.longest * 1e3);
    text += prefix + line;
  };
  for (std::size_t i = 0; i < kFrameStageCount; ++i) {
    const auto stage = static_cast<FrameStage>(i);
    row(FrameStageName(stage), t[stage]);
  }
  row("whole frame", t.whole());
  return text;
}

}  // namespace engine
