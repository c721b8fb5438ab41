#pragma once
// Sequences: C++20 coroutines that wait across frames, started on a component.
//
//   Sequence Blink() {
//     for (;;) { Toggle(); co_await WaitSeconds{0.5f}; }
//   }
//   StartSequence(Blink());
//
// Waits: WaitNextFrame (resumes after the next frame's per-frame hooks), WaitSeconds (scaled
// time), WaitRealSeconds (unscaled), WaitFixedStep (after the next physics step), WaitEndOfFrame
// (after rendering), WaitUntil (a predicate checked once a frame), and another sequence (co_await a
// handle from StartSequence, or co_await a Sequence directly to run it as a child).
#include "engine/base/StdCompat.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace engine {

class Component;

enum class WaitKind { None, Frame, ScaledSeconds, RealSeconds, FixedStep, EndOfFrame, Sequence, Until };

struct SequenceState {
  stdc::coroutine_handle<> handle;
  Component* owner = nullptr;
  WaitKind wait = WaitKind::None;
  double until = 0.0;
  long afterFrame = 0;
  std::uint64_t afterFixedStep = 0;
  std::shared_ptr<SequenceState> waitingOn;
  std::function<bool()> predicate;
  bool running = false;
  bool stopRequested = false;
  bool finished = false;  // ran to its end or was stopped
};

class SequenceHandle {
 public:
  SequenceHandle() = default;
  explicit SequenceHandle(std::shared_ptr<SequenceState> s) : m_state(std::move(s)) {}
  bool finished() const { return !m_state || m_state->finished; }
  bool running() const { return !finished(); }
  explicit operator bool() const { return static_cast<bool>(m_state); }
  const std::shared_ptr<SequenceState>& state() const { return m_state; }
  friend bool operator==(const SequenceHandle& a, const SequenceHandle& b) { return a.m_state == b.m_state; }

  bool await_ready() const noexcept { return finished(); }
  void await_suspend(stdc::coroutine_handle<> waiter) const;
  void await_resume() const noexcept {}

 private:
  std::shared_ptr<SequenceState> m_state;
};

class Sequence {
 public:
  struct promise_type {
    std::shared_ptr<SequenceState> state = std::make_shared<SequenceState>();
    Sequence get_return_object() { return Sequence(stdc::coroutine_handle<promise_type>::from_promise(*this)); }
    stdc::suspend_always initial_suspend() noexcept { return {}; }
    stdc::suspend_always final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() noexcept;
  };

  Sequence(Sequence&& o) noexcept : m_handle(o.m_handle) { o.m_handle = {}; }
  Sequence& operator=(Sequence&& o) noexcept;
  Sequence(const Sequence&) = delete;
  ~Sequence();

  // Hands the coroutine over (to the scheduler).
  stdc::coroutine_handle<promise_type> Release() {
    auto h = m_handle;
    m_handle = {};
    return h;
  }

  // co_await a Sequence: starts it on the awaiting sequence's component and waits for its end.
  struct ChildAwaiter;
  ChildAwaiter operator co_await() &&;

 private:
  explicit Sequence(stdc::coroutine_handle<promise_type> h) : m_handle(h) {}
  stdc::coroutine_handle<promise_type> m_handle;
};

struct Sequence::ChildAwaiter {
  Sequence child;
  SequenceHandle started;
  bool await_ready() const noexcept { return false; }
  bool await_suspend(stdc::coroutine_handle<promise_type> waiter);
  void await_resume() const noexcept {}
};
inline Sequence::ChildAwaiter Sequence::operator co_await() && { return ChildAwaiter{std::move(*this), {}}; }

// The state of the sequence that owns a coroutine handle (every sequence coroutine's promise).
SequenceState& StateOf(stdc::coroutine_handle<> h);

struct WaitNextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(stdc::coroutine_handle<> h) const;
  void await_resume() const noexcept {}
};
struct WaitSeconds {
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(stdc::coroutine_handle<> h) const;
  void await_resume() const noexcept {}
};
struct WaitRealSeconds {
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(stdc::coroutine_handle<> h) const;
  void await_resume() const noexcept {}
};
struct WaitFixedStep {
  bool await_ready() const noexcept { return false; }
  void await_suspend(stdc::coroutine_handle<> h) const;
  void await_resume() const noexcept {}
};
struct WaitEndOfFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(stdc::coroutine_handle<> h) const;
  void await_resume() const noexcept {}
};
struct WaitUntil {
  std::function<bool()> predicate;
  bool await_ready() const { return predicate && predicate(); }
  void await_suspend(stdc::coroutine_handle<> h) const;
  void await_resume() const noexcept {}
};

}  // namespace engine
