/*
 * Exercises the shared delayed-action timer: argument checks, run order, cancellation, tick
 * arithmetic and adds that race with the worker's shutdown. Tests queue actions made by a
 * Recorder, which notes the id, thread and time of each run under a mutex and wakes the waiting
 * test thread. WaitFor bounds that wait, so a lost task shows up as a failure rather than a hang.
 * The timer is one instance shared by the tests, so the fixture shortens its interval and puts the
 * old one back.
 */
#include "UtilityShared/DelayDoAction.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <vector>

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// What the worker ran, in order, with a bounded wait for it.
class Recorder {
 public:
  std::function<void()> Action(int id) {
    // The action keeps a pointer to this Recorder, so the Recorder must outlive the actions still
    // pending.
    return [this, id] {
      std::lock_guard lock(m_mutex);
      m_ran.push_back({id, std::this_thread::get_id(), Clock::now()});
      // Notifying under the lock keeps a waiter from returning, and perhaps destroying the
      // Recorder, before this call is done.
      m_changed.notify_all();
    };
  }
  bool WaitFor(size_t count, std::chrono::milliseconds limit = 5s) {
    std::unique_lock lock(m_mutex);
    // The predicate also covers actions that ran before the wait began, so no wake-up can be
    // missed.
    return m_changed.wait_for(lock, limit, [&] { return m_ran.size() >= count; });
  }
  struct Run {
    int id;
    std::thread::id thread;
    Clock::time_point at;
  };
  std::vector<Run> ran() {
    // Hands out a copy, so the caller can read it while the worker keeps recording.
    std::lock_guard lock(m_mutex);
    return m_ran;
  }
  std::vector<int> ids() {
    std::vector<int> out;
    for (const auto& r : ran()) out.push_back(r.id);
    return out;
  }

 private:
  std::mutex m_mutex;
  std::condition_variable m_changed;
  std::vector<Run> m_ran;
};

class DelayDoActionTest : public ::testing::Test {
 protected:
  DelayDoActionTest() : m_previous(timer().Interval()) { timer().SetInterval(2); }
  ~DelayDoActionTest() override { timer().SetInterval(m_previous); }
  static DelayDoAction& timer() { return DelayDoAction::Instance(); }

 private:
  int m_previous;
};

TEST_F(DelayDoActionTest, RejectsBadArguments) {
  struct Case {
    std::function<void()> action;
    int ms;
    const char* message;
  };
  // The second case is bad in both ways and shows that the null action is reported before the
  // delay.
  const Case cases[] = {
      {nullptr, 10, "ExTimer the action add can not be null"},
      {nullptr, 0, "ExTimer the action add can not be null"},
      {[] {}, 0, "ExTimer the miniSeconds 0 <= 0"},
      {[] {}, -5, "ExTimer the miniSeconds -5 <= 0"},
  };
  for (const auto& c : cases) {
    try {
      timer().Add(c.action, c.ms);
      ADD_FAILURE() << "no error for " << c.message;
    } catch (const std::invalid_argument& e) {
      EXPECT_STREQ(e.what(), c.message);
    }
  }
}

TEST_F(DelayDoActionTest, RunsEachActionOnceOnTheWorkerAfterItsDelay) {
  Recorder rec;
  auto added = Clock::now();
  timer().Add(rec.Action(1), 150);
  timer().Add(rec.Action(2), 1);
  timer().Add(rec.Action(3), 1);
  ASSERT_TRUE(rec.WaitFor(3));
  std::this_thread::sleep_for(20ms);  // a second run would show up by now

  auto ran = rec.ran();
  // The 150 ms task was added first but runs last; the two with equal delays keep the order they
  // were added in.
  EXPECT_EQ(rec.ids(), (std::vector<int>{2, 3, 1}));
  for (const auto& r : ran) EXPECT_NE(r.thread, std::this_thread::get_id());
  EXPECT_GE(ran[2].at - added, 150ms);
}

TEST_F(DelayDoActionTest, CancelledTaskNeverRuns) {
  Recorder rec;
  auto cancelled = timer().Add(rec.Action(1), 5);
  cancelled->Cancel();
  EXPECT_TRUE(cancelled->canceled());
  // Due well after the cancelled task, so once this has run the other would have had its turn.
  timer().Add(rec.Action(2), 40);
  ASSERT_TRUE(rec.WaitFor(1));
  EXPECT_EQ(rec.ids(), (std::vector<int>{2}));
}

TEST_F(DelayDoActionTest, CheckTimeToRunComparesTicks) {
  auto before = DelayDoAction::UtcNowTicks();
  DelayDoAction::TimerAction task([] {}, 50);
  auto after = DelayDoAction::UtcNowTicks();
  // A tick is 100 ns, so 50 ms is 500000 ticks. The due time lies between before + 500000 and
  // after + 500000, which makes one tick below the lower end surely too early.
  EXPECT_FALSE(task.CheckTimeToRun(before + 50 * 10000 - 1));
  EXPECT_TRUE(task.CheckTimeToRun(after + 50 * 10000));
  EXPECT_FALSE(task.canceled());
}

// Adds arriving while the worker winds down must start or reach a worker, never wait forever.
TEST_F(DelayDoActionTest, AddDuringWorkerShutdownStillRuns) {
  timer().SetInterval(1);
  Recorder rec;
  constexpr int kRounds = 300;
  for (int i = 0; i < kRounds; ++i) {
    timer().Add(rec.Action(i), 1);
    ASSERT_TRUE(rec.WaitFor(i + 1, 2s)) << "task " << i << " was left waiting";
    // Each later Add lands at a slightly different point of the worker's last pass.
    if (i % 3) std::this_thread::sleep_for(std::chrono::microseconds(i * 10 % 1500));
  }

  Recorder many;
  std::vector<std::thread> callers;
  for (int t = 0; t < 4; ++t)
    callers.emplace_back([&, t] {
      // Four callers with 50 ids each make the 200 runs awaited below; t * 100 keeps the ids
      // apart.
      for (int i = 0; i < 50; ++i) {
        timer().Add(many.Action(t * 100 + i), 1);
        std::this_thread::sleep_for(std::chrono::microseconds(200 * (i % 7)));
      }
    });
  for (auto& c : callers) c.join();
  EXPECT_TRUE(many.WaitFor(200));
}

}  // namespace
