/*
 * Passes each line to the installed sink, or to stderr while none is set; g_mutex guards the
 * sink's replacement and copying, not its execution.
 */
#include "engine/base/Log.h"

#include <cstdio>
#include <mutex>
#include <string>

namespace engine::log {
namespace {

std::mutex g_mutex;
Sink g_sink;
bool g_verbose = false;

void DefaultSink(LogLevel level, std::string_view text) {
  if (level == LogLevel::Info && !g_verbose) return;
  std::fwrite(text.data(), 1, text.size(), stderr);
  std::fputc('\n', stderr);
  std::fflush(stderr);
}

}  // namespace

Sink SetSink(Sink sink) {
  std::lock_guard lock(g_mutex);
  Sink old = std::move(g_sink);
  g_sink = std::move(sink);
  return old;
}

void SetVerbose(bool verbose) { g_verbose = verbose; }

void Write(LogLevel level, std::string_view text) {
  Sink sink;
  {
    // The sink is called on a copy after the lock is released, so it may itself log or call
    // SetSink without deadlocking. A replaced sink can therefore still be running when SetSink
    // returns.
    std::lock_guard lock(g_mutex);
    sink = g_sink;
  }
  if (sink)
    sink(level, text);
  else
    DefaultSink(level, text);
}

void Info(std::string_view text) { Write(LogLevel::Info, std::string("engine: ") += text); }
void Warning(std::string_view text) { Write(LogLevel::Warning, std::string("engine: warning: ") += text); }
void Error(std::string_view text) { Write(LogLevel::Error, std::string("engine: error: ") += text); }

}  // namespace engine::log
