#pragma once
// The one guard around calls into code the engine does not control: component hooks, message,
// pointer and UI event handlers, contact hooks, sequences and their wait conditions, queued actions.
// Whatever such a call throws, std::exception or not, becomes one error line
//   "<hook> of <Type> on '<node path>' failed: <what>"
// and goes no further, so the loop that made the call (a frame, an event dispatch, a physics step)
// always finishes what it was iterating.
#include <string_view>
#include <utility>

namespace engine {

class Component;

// The error line for the exception being handled (call it inside a catch block). Without a
// component the line names the hook alone.
void ReportFailure(const Component* c, std::string_view hook) noexcept;

// Runs `f` on behalf of `c`; false when it threw (after the error line).
template <class F>
bool Guarded(const Component* c, std::string_view hook, F&& f) noexcept {
  try {
    std::forward<F>(f)();
    return true;
  } catch (...) {
    ReportFailure(c, hook);
    return false;
  }
}

}  // namespace engine
