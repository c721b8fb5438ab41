#pragma once
// Engine diagnostics. Every line goes through one sink so tests can capture what was said;
// the default sink writes errors and warnings to stderr (info only when verbose is on).
#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class LogLevel { Info, Warning, Error };

namespace log {

using Sink = std::function<void(LogLevel, std::string_view)>;

// Replaces the sink; returns the previous one. An empty sink restores the default.
Sink SetSink(Sink sink);
void SetVerbose(bool verbose);

// The raw entry points: the text is written as given (no prefix).
void Write(LogLevel level, std::string_view text);

// Engine diagnostics carry the "engine: " prefix.
void Info(std::string_view text);
void Warning(std::string_view text);
void Error(std::string_view text);

}  // namespace log
}  // namespace engine
