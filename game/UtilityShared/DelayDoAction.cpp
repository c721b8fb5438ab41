/*
 * Keeps delayed actions in two lists and runs the due ones from a polling thread. Add puts a task
 * in the waiting list under the lock and starts a detached worker when none is running. Work moves
 * waiting tasks to its own list, drops cancelled ones, runs those that are due, then sleeps. With
 * both lists empty it clears the running flag and ends.
 */
#include "UtilityShared/DelayDoAction.h"

#include <chrono>
#include <stdexcept>
#include <string>
#include <thread>

namespace {
constexpr std::int64_t kTicksPerMillisecond = 10000;
}

DelayDoAction::TimerAction::TimerAction(std::function<void()> action, int delayMiniSeconds)
    : m_Action(std::move(action)), m_DelayMiniSeconds(delayMiniSeconds), m_StartTicks(UtcNowTicks()) {}

bool DelayDoAction::TimerAction::CheckTimeToRun(std::int64_t utcNow) const {
  // A delay of 250 adds 2500000 ticks; the 64-bit factor keeps the product from overflowing int.
  return utcNow >= m_StartTicks + m_DelayMiniSeconds * kTicksPerMillisecond;
}

DelayDoAction& DelayDoAction::Instance() {
  static DelayDoAction* instance = new DelayDoAction();
  return *instance;
}

std::int64_t DelayDoAction::UtcNowTicks() {
  using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, 10000000>>;
  return std::chrono::duration_cast<Ticks>(std::chrono::system_clock::now().time_since_epoch()).count();
}

std::shared_ptr<DelayDoAction::TimerAction> DelayDoAction::Add(std::function<void()> action, int miniSeconds) {
  if (!action) throw std::invalid_argument("ExTimer the action add can not be null");
  if (miniSeconds <= 0) throw std::invalid_argument("ExTimer the miniSeconds " + std::to_string(miniSeconds) + " <= 0");
  auto task = std::make_shared<TimerAction>(std::move(action), miniSeconds);
  bool startWorker = false;
  m_Lock.DoAction([&] {
    m_TasksWaitToAdd.push_back(task);
    // exchange returns the old flag, so of several Adds at once only one starts a thread.
    startWorker = !m_Running.exchange(true);
  });
  if (startWorker) std::thread([this] { Work(); }).detach();
  return task;
}

void DelayDoAction::Work() {
  for (;;) {
    // Taking the new tasks and deciding to stop happen under one lock, so a task that an Add
    // hands over just then is either taken here or finds the flag cleared and starts a worker.
    bool idle = false;
    m_Lock.DoAction([&] {
      m_Tasks.insert(m_Tasks.end(), m_TasksWaitToAdd.begin(), m_TasksWaitToAdd.end());
      m_TasksWaitToAdd.clear();
      idle = m_Tasks.empty();
      if (idle) m_Running.store(false);
    });
    if (idle) return;

    std::int64_t now = UtcNowTicks();
    for (size_t i = 0; i < m_Tasks.size();) {
      auto& task = m_Tasks[i];
      if (task->canceled()) {
        // Erasing moves the next task into slot i, so i stays put.
        m_Tasks.erase(m_Tasks.begin() + i);
      } else if (!task->CheckTimeToRun(now)) {
        ++i;
      } else {
        // The lock is free here, so an action may itself call Add; its task is taken on a later
        // pass.
        task->Run();
        m_Tasks.erase(m_Tasks.begin() + i);
      }
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(m_Interval.load()));
  }
}
