#pragma once
// What a phone build gets from its platform, as a desktop build provides it:
//  - the native runtime: there is none, and callers are told so; a stand-in of the phone's bridge
//    object takes the bridge calls and answers them the way the phone's side does, with named
//    messages to a scene node;
//  - haptic pulses: handed to a sink (the desktop shell rumbles a connected game controller);
//  - analytics events: appended as JSON lines to "analytics.jsonl" in the user data folder.
#include <nlohmann/json.hpp>

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

namespace native {
// Always false on the desktop: no Android activity, no bridge object.
bool Available();
// Why a native lookup failed (for the caller's error line).
std::string UnavailableReason(std::string_view what);

// The screen's activity as the bridge calls see it; tasks posted to its UI thread run at once on the
// desktop, where the UI thread is the main thread.
class Activity {
 public:
  void RunOnUiThread(const std::function<void()>& task) const {
    if (task) task();
  }
};
Activity* CurrentActivity();

// The bridge object's stand-in. Each method is answered by its list of (message, argument)
// pairs, sent in order to the active node named `callbackNode` of the current world; a method
// without answers, or a missing node, sends nothing.
class Bridge {
 public:
  using Answer = std::pair<std::string, std::string>;

  // Every call starts with the answers below; SetAnswers replaces a method's list.
  //   "onBackPressed" -> "OnExitResult" {"code":0,"err":""}   (the player confirms leaving)
  //   "Login"         -> "OnLoginResult" {"code":0,"err":""}
  //   "realVerified", "showFloatWindow", "gotoMarket" -> "TestCallback" with the method's name
  Bridge();
  void SetAnswers(std::string method, std::vector<Answer> answers);
  // Calls made so far, by method name, in order (for traces and tests).
  const std::vector<std::string>& calls() const { return m_calls; }

  void Call(std::string_view method, const Activity& activity, std::string_view callbackNode);

 private:
  std::map<std::string, std::vector<Answer>, std::less<>> m_answers;
  std::vector<std::string> m_calls;
};
// The one bridge object of the process.
Bridge* GetNativeManager();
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
