#pragma once
// Runs actions on a background thread after a delay in milliseconds. The worker thread lives only
// while tasks are pending. Actions run on that thread, unguarded: they must catch their own errors
// (an exception escaping one ends the process).
#include "UtilityShared/AtomLock.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class DelayDoAction {
 public:
  class TimerAction {
   public:
    TimerAction(std::function<void()> action, int delayMiniSeconds);

    void Cancel() { m_Canceled.store(true); }
    bool canceled() const { return m_Canceled.load(); }
    bool CheckTimeToRun(std::int64_t utcNow) const;
    void Run() { m_Action(); }

   private:
    std::atomic<bool> m_Canceled{false};
    std::function<void()> m_Action;
    int m_DelayMiniSeconds;
    std::int64_t m_StartTicks;
  };

  // The shared timer; it is never destroyed, so a worker still running at exit stays valid.
  static DelayDoAction& Instance();
  // The UTC clock in 100-nanosecond ticks.
  static std::int64_t UtcNowTicks();

  // Runs `action` once, on the worker, `miniSeconds` from now. Throws std::invalid_argument for a
  // missing action or a delay of 0 or less.
  std::shared_ptr<TimerAction> Add(std::function<void()> action, int miniSeconds);

  // The worker's pause between passes, in milliseconds.
  int Interval() const { return m_Interval.load(); }
  void SetInterval(int milliseconds) { m_Interval.store(milliseconds); }

 private:
  DelayDoAction() = default;
  void Work();

  std::atomic<bool> m_Running{false};
  std::atomic<int> m_Interval{100};
  AtomLock m_Lock;
  std::vector<std::shared_ptr<TimerAction>> m_Tasks;
  std::vector<std::shared_ptr<TimerAction>> m_TasksWaitToAdd;
};
