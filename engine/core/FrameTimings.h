#pragma once
// How long each stage of World::Frame took on the real clock, for the benchmarks and --stats.
// Nothing in a frame reads them, so they change no behaviour: runs on the simulated clock stay
// the same to the bit.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

namespace engine {

// In frame order (see World.h): input sampling and starts, the fixed steps (hooks, physics and
// the sequences waiting for them), Update hooks and the frame's sequences, LateUpdate hooks,
// the systems' rendering, and the end of the frame (its sequences, the systems' EndFrame,
// destroys).
enum class FrameStage { BeginFrame, FixedStep, Update, LateUpdate, Render, EndOfFrame };
inline constexpr std::size_t kFrameStageCount = 6;

struct StageTime {
  double last = 0.0;     // seconds in the latest frame
  double total = 0.0;    // seconds over every recorded frame
  double longest = 0.0;  // seconds in the longest one
};

class FrameTimings {
 public:
  const StageTime& operator[](FrameStage s) const { return m_stages[static_cast<std::size_t>(s)]; }
  // Every stage of a frame together.
  const StageTime& whole() const { return m_whole; }
  std::uint64_t frames() const { return m_frames; }
  // Mean seconds per frame; 0 before the first frame.
  double Mean(const StageTime& t) const { return m_frames ? t.total / static_cast<double>(m_frames) : 0.0; }
  double Mean(FrameStage s) const { return Mean((*this)[s]); }

  void Record(FrameStage s, double seconds) {
    StageTime& t = m_stages[static_cast<std::size_t>(s)];
    t.last = seconds;
    t.total += seconds;
    if (seconds > t.longest) t.longest = seconds;
  }
  void EndFrame() {
    double frame = 0.0;
    for (const StageTime& t : m_stages) frame += t.last;
    m_whole.last = frame;
    m_whole.total += frame;
    if (frame > m_whole.longest) m_whole.longest = frame;
    ++m_frames;
  }
  void Reset() { *this = FrameTimings(); }

 private:
  std::array<StageTime, kFrameStageCount> m_stages{};
  StageTime m_whole;
  std::uint64_t m_frames = 0;
};

// For printed figures ("fixed step").
const char* FrameStageName(FrameStage s);
// The figures as lines of text, each stage's mean and longest in milliseconds, every line
// starting with `prefix`.
std::string FrameTimingsTable(const FrameTimings& t, const std::string& prefix);

}  // namespace engine
