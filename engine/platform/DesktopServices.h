#pragma once
// What a phone build gets from its platform, as a desktop build provides it:
//  - the native runtime: there is none, and callers are told so;
//  - haptic pulses: handed to a sink (the desktop shell rumbles a connected game controller);
//  - analytics events: appended as JSON lines to "analytics.jsonl" in the user data folder.
#include <nlohmann/json.hpp>

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace engine {

namespace native {
// Always false on the desktop: no Android activity, no bridge object.
bool Available();
// Why a native lookup failed (for the caller's error line).
std::string UnavailableReason(std::string_view what);
}  // namespace native

enum class HapticImpact { Light, Medium, Heavy };

namespace haptics {
using Sink = std::function<void(HapticImpact)>;
// Replaces the sink (an empty one drops pulses); returns the previous one.
Sink SetSink(Sink sink);
void Pulse(HapticImpact impact);
// Pulses sent since start-up, by kind (for traces and tests).
int Count(HapticImpact impact);
}  // namespace haptics

namespace analytics {
// Appends {"event": name, "time": ISO-8601 UTC, ...params} as one line. Failures are logged once
// per run and never reach the caller.
void Event(std::string_view name, const nlohmann::json& params = nlohmann::json::object());
std::filesystem::path File();
}  // namespace analytics

}  // namespace engine
