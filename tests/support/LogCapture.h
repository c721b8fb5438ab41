#pragma once
// Collects every engine log line while alive, then puts the previous sink back.
#include "engine/base/Log.h"

#include <mutex>
#include <string>
#include <vector>

namespace testing_support {

class LogCapture {
 public:
  struct Line {
    engine::LogLevel level;
    std::string text;
  };

  LogCapture() {
    m_previous = engine::log::SetSink([this](engine::LogLevel level, std::string_view text) {
      std::lock_guard lock(m_mutex);
      m_lines.push_back({level, std::string(text)});
    });
  }
  ~LogCapture() { engine::log::SetSink(std::move(m_previous)); }
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  std::vector<Line> lines() const {
    std::lock_guard lock(m_mutex);
    return m_lines;
  }
  // The texts written at one level, in order.
  std::vector<std::string> texts(engine::LogLevel level = engine::LogLevel::Error) const {
    std::vector<std::string> out;
    for (const auto& l : lines())
      if (l.level == level) out.push_back(l.text);
    return out;
  }
  void Clear() {
    std::lock_guard lock(m_mutex);
    m_lines.clear();
  }

 private:
  mutable std::mutex m_mutex;
  std::vector<Line> m_lines;
  engine::log::Sink m_previous;
};

}  // namespace testing_support
