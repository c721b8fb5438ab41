/*
 * Turns a co_await inside a sequence into a note in that sequence's SequenceState: the kind of
 * wait, plus the time, frame, step, state or predicate it depends on. The awaiters only write this
 * note and suspend; the scheduler reads it to decide when to resume. A Sequence owns its coroutine
 * frame until Release hands the frame over.
 */
#include "engine/core/Sequence.h"

#include "engine/core/Component.h"
#include "engine/core/Guarded.h"
#include "engine/core/World.h"

namespace engine {

// The handle must belong to a Sequence coroutine, since its address is reinterpreted as one with
// that promise type.
SequenceState& StateOf(stdc::coroutine_handle<> h) {
  return *stdc::coroutine_handle<Sequence::promise_type>::from_address(h.address()).promise().state;
}

// The coroutine has ended; its owner's frame goes on.
void Sequence::promise_type::unhandled_exception() noexcept { ReportFailure(state->owner, "sequence"); }

Sequence& Sequence::operator=(Sequence&& o) noexcept {
  if (this != &o) {
    if (m_handle) m_handle.destroy();
    m_handle = o.m_handle;
    o.m_handle = {};
  }
  return *this;
}

Sequence::~Sequence() {
  if (m_handle) m_handle.destroy();
}

namespace {
World& WorldOf(SequenceState& s) { return s.owner ? s.owner->world() : World::current(); }
}  // namespace

// Returning false resumes the waiter at once. That happens without an owner, when the child is not
// started, and when the child ends during its start.
bool Sequence::ChildAwaiter::await_suspend(stdc::coroutine_handle<promise_type> waiter) {
  SequenceState& s = *waiter.promise().state;
  if (!s.owner) return false;
  started = s.owner->StartSequence(std::move(child));
  if (started.finished()) return false;  // ran to its end at once: carry on without waiting
  s.wait = WaitKind::Sequence;
  s.waitingOn = started.state();
  return true;
}

void SequenceHandle::await_suspend(stdc::coroutine_handle<> waiter) const {
  SequenceState& s = StateOf(waiter);
  s.wait = WaitKind::Sequence;
  s.waitingOn = m_state;
}

void WaitNextFrame::await_suspend(stdc::coroutine_handle<> h) const {
  SequenceState& s = StateOf(h);
  s.wait = WaitKind::Frame;
  s.afterFrame = WorldOf(s).time().frameCount;
}

void WaitSeconds::await_suspend(stdc::coroutine_handle<> h) const {
  SequenceState& s = StateOf(h);
  World& w = WorldOf(s);
  s.wait = WaitKind::ScaledSeconds;
  s.until = w.time().time + seconds;
  s.afterFrame = w.time().frameCount;
}

void WaitRealSeconds::await_suspend(stdc::coroutine_handle<> h) const {
  SequenceState& s = StateOf(h);
  World& w = WorldOf(s);
  s.wait = WaitKind::RealSeconds;
  s.until = w.realtimeSinceStartup() + seconds;
  s.afterFrame = w.time().frameCount;
}

void WaitFixedStep::await_suspend(stdc::coroutine_handle<> h) const {
  SequenceState& s = StateOf(h);
  s.wait = WaitKind::FixedStep;
  s.afterFixedStep = WorldOf(s).fixedStepCount();
}

void WaitEndOfFrame::await_suspend(stdc::coroutine_handle<> h) const {
  SequenceState& s = StateOf(h);
  World& w = WorldOf(s);
  s.wait = WaitKind::EndOfFrame;
  // Asked during the end-of-frame pass itself: the next frame's end.
  long frame = w.time().frameCount;
  // Asked in frame 10 before the pass, this stores 9, so frame 10's own end qualifies; asked
  // during the pass it stores 10, so frame 11's does.
  s.afterFrame = w.phase() == FramePhase::EndOfFrame ? frame : frame - 1;
}

void WaitUntil::await_suspend(stdc::coroutine_handle<> h) const {
  SequenceState& s = StateOf(h);
  s.wait = WaitKind::Until;
  // Reached only after await_ready found the predicate empty or false.
  s.predicate = predicate;
  s.afterFrame = WorldOf(s).time().frameCount;
}

}  // namespace engine
