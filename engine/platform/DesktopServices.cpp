/*
 * Stands in for device services on the desktop. Bridge calls are recorded and answered with preset
 * messages to a node found by name, haptic pulses are counted and handed to an optional sink, and
 * analytics events are appended to a file as one JSON object per line. The bridge and the activity
 * are function-local statics, so recorded calls and answers last for the whole process.
 */
#include "engine/platform/DesktopServices.h"

#include "engine/base/Log.h"
#include "engine/base/Paths.h"
#include "engine/core/Node.h"
#include "engine/core/World.h"

#include <array>
#include <atomic>
#include <chrono>
#include <ctime>
#include <fstream>
#include <mutex>

namespace engine {

bool native::Available() { return false; }

std::string native::UnavailableReason(std::string_view what) {
  return "no native runtime in this desktop build (looking up " + std::string(what) + ")";
}

native::Activity* native::CurrentActivity() {
  static Activity activity;
  return &activity;
}

native::Bridge::Bridge() {
  const std::string success = R"({"code":0,"err":""})";
  m_answers["onBackPressed"] = {{"OnExitResult", success}};
  m_answers["Login"] = {{"OnLoginResult", success}};
  for (const char* method : {"realVerified", "showFloatWindow", "gotoMarket"})
    m_answers[method] = {{"TestCallback", method}};
}

void native::Bridge::SetAnswers(std::string method, std::vector<Answer> answers) {
  m_answers[std::move(method)] = std::move(answers);
}

// The call is recorded even when the method has no answers; then nothing is sent.
void native::Bridge::Call(std::string_view method, const Activity& activity, std::string_view callbackNode) {
  m_calls.emplace_back(method);
  auto it = m_answers.find(method);
  if (it == m_answers.end()) return;
  // A copy: a receiver may change the answers while they are delivered.
  const auto answers = it->second;
  const std::string node(callbackNode);
  // The lambda captures locals by reference, so it has to run before Call returns.
  activity.RunOnUiThread([&] {
    for (const auto& [message, argument] : answers) {
      // Looked up for every answer: an earlier one may have destroyed the node.
      World* world = World::currentOrNull();
      if (Node* target = world ? world->Find(node) : nullptr) target->SendMessage(message, argument);
    }
  });
}

native::Bridge* native::GetNativeManager() {
  static Bridge bridge;
  return &bridge;
}

namespace {
std::mutex g_hapticsMutex;
haptics::Sink g_hapticsSink;
// Indexed by the HapticImpact value, so a fourth impact needs a larger array.
std::array<std::atomic<int>, 3> g_hapticsCount{};
}  // namespace

// Returns the previous sink, so a caller can put it back later.
haptics::Sink haptics::SetSink(Sink sink) {
  std::lock_guard lock(g_hapticsMutex);
  Sink old = std::move(g_hapticsSink);
  g_hapticsSink = std::move(sink);
  return old;
}

void haptics::Pulse(HapticImpact impact) {
  ++g_hapticsCount[static_cast<std::size_t>(impact)];
  // Copied under the lock but called outside it, so a sink may itself call SetSink or Pulse
  // without deadlocking.
  Sink sink;
  {
    std::lock_guard lock(g_hapticsMutex);
    sink = g_hapticsSink;
  }
  if (sink) sink(impact);
}

int haptics::Count(HapticImpact impact) { return g_hapticsCount[static_cast<std::size_t>(impact)]; }

std::filesystem::path analytics::File() { return paths::UserDataDir() / "analytics.jsonl"; }

void analytics::Event(std::string_view name, const nlohmann::json& params) {
  static std::atomic<bool> reported{false};
  // Params that are not an object are dropped; "event" and "time" keys in them are overwritten
  // below.
  nlohmann::json line = params.is_object() ? params : nlohmann::json::object();
  line["event"] = std::string(name);
  std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm utc{};
  gmtime_r(&now, &utc);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y-%m-%dT%H:%M:%SZ", &utc);
  line["time"] = stamp;
  std::ofstream out(File(), std::ios::app);
  if (out) out << line.dump() << '\n';
  // Covers a failed open as well as a failed write; the exchange lets only the first failure log.
  if (!out && !reported.exchange(true)) log::Error("cannot write analytics events to " + File().string());
}

}  // namespace engine
