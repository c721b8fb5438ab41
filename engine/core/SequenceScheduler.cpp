/*
 * Drives coroutines for components. Start runs a new sequence to its first wait, and the three
 * phase calls then go through ResumeWhere, which resumes the listed states whose wait is met. Each
 * state is shared between the list and the handles given out. Stopping destroys the coroutine at
 * once, or when it next suspends if it is running. Finished states leave the list only after the
 * outermost pass.
 */
#include "engine/core/SequenceScheduler.h"

#include "engine/core/Component.h"
#include "engine/core/Guarded.h"
#include "engine/core/World.h"

#include <algorithm>

namespace {
// Waits are given in float seconds; compare with a little slack so 3 x 0.1 s reaches 0.3 s.
constexpr double kSlack = 1e-6;
}  // namespace

namespace engine {

SequenceScheduler::~SequenceScheduler() {
  for (auto& s : m_list)
    if (!s->finished) {
      if (s->handle) s->handle.destroy();
      s->handle = {};
      s->finished = true;
    }
}

SequenceHandle SequenceScheduler::Start(Component* owner, Sequence sequence) {
  auto h = sequence.Release();
  if (!h) return {};
  auto state = h.promise().state;
  state->handle = h;
  state->owner = owner;
  // Counted and listed before the first Resume, because a sequence that never waits reaches Finish
  // inside it, which takes the count down again.
  owner->m_sequenceCount++;
  m_list.push_back(state);
  Resume(state);  // run to the first wait, as the caller expects
  return SequenceHandle(state);
}

// Reached only while the coroutine is suspended, since a running one must not be destroyed. The
// early return lets the owner's count drop just once per sequence.
void SequenceScheduler::Finish(SequenceState& s) {
  if (s.finished) return;
  if (s.handle) s.handle.destroy();
  s.handle = {};
  s.finished = true;
  s.waitingOn.reset();
  s.predicate = nullptr;
  if (s.owner) s.owner->m_sequenceCount--;
  s.owner = nullptr;
}

void SequenceScheduler::Resume(const std::shared_ptr<SequenceState>& keep) {
  SequenceState& s = *keep;
  if (s.finished) return;
  if (s.stopRequested) return Finish(s);
  // The old wait is cleared before resuming, so that what the body sets during the call is what
  // holds afterwards.
  s.wait = WaitKind::None;
  s.waitingOn.reset();
  s.predicate = nullptr;
  s.running = true;
  s.handle.resume();
  s.running = false;
  if (s.stopRequested) return Finish(s);
  if (!s.handle.done()) return;
  Finish(s);
  // Whoever waits on this sequence carries on in the same pass, as if the call had returned.
  for (std::size_t i = 0; i < m_list.size(); ++i) {
    // Walked by index with a copied pointer, because a resumed waiter may start sequences and make
    // m_list reallocate.
    auto w = m_list[i];
    if (w->wait == WaitKind::Sequence && w->waitingOn == keep && !w->running) Resume(w);
  }
}

void SequenceScheduler::Stop(const std::shared_ptr<SequenceState>& state) {
  if (!state || state->finished) return;
  if (state->running)
    state->stopRequested = true;  // takes effect when it next waits
  else
    Finish(*state);
}

void SequenceScheduler::StopAll(Component* owner) {
  if (!owner || owner->m_sequenceCount == 0) return;
  for (std::size_t i = 0; i < m_list.size(); ++i)
    if (m_list[i]->owner == owner) Stop(m_list[i]);
}

template <class Ready>
void SequenceScheduler::ResumeWhere(Ready ready) {
  ++m_iterating;
  // Sequences started during the pass have already run to their first wait.
  const std::size_t n = m_list.size();
  for (std::size_t i = 0; i < n; ++i) {
    auto s = m_list[i];
    if (!s->finished && !s->running && ready(*s)) Resume(s);
  }
  // Erasing inside a nested pass would shift the indices the outer pass is still using.
  if (--m_iterating == 0) std::erase_if(m_list, [](const std::shared_ptr<SequenceState>& s) { return s->finished; });
}

void SequenceScheduler::ResumeFixedStep() {
  const auto step = m_world.fixedStepCount();
  ResumeWhere([step](SequenceState& s) { return s.wait == WaitKind::FixedStep && step > s.afterFixedStep; });
}

void SequenceScheduler::ResumeFrame() {
  const auto& t = m_world.time();
  const long frame = t.frameCount;
  const double now = t.time;
  const double real = m_world.realtimeSinceStartup();
  ResumeWhere([&](SequenceState& s) {
    switch (s.wait) {
      case WaitKind::Frame: return frame > s.afterFrame;
      // With until = 0.3, a clock at 0.2999995 passes thanks to the slack.
      case WaitKind::ScaledSeconds: return frame > s.afterFrame && now + kSlack >= s.until;
      case WaitKind::RealSeconds: return frame > s.afterFrame && real + kSlack >= s.until;
      // Catches a sequence that was stopped: only a normal end wakes its waiters from Resume.
      case WaitKind::Sequence: return !s.waitingOn || s.waitingOn->finished;
      case WaitKind::Until: {
        if (frame <= s.afterFrame) return false;
        // Starts true so that a condition that fails under the guard still counts as ready, and
        // Resume can then finish the sequence.
        bool met = true;
        if (s.predicate && !Guarded(s.owner, "wait condition", [&] { met = s.predicate(); }))
          s.stopRequested = true;  // resuming a stop-requested sequence finishes it
        return met;
      }
      default: return false;
    }
  });
}

void SequenceScheduler::ResumeEndOfFrame() {
  const long frame = m_world.time().frameCount;
  ResumeWhere([frame](SequenceState& s) { return s.wait == WaitKind::EndOfFrame && frame > s.afterFrame; });
}

}  // namespace engine
