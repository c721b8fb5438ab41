#pragma once
// A busy-wait spin lock for the short list moves of the action queues.
#include <atomic>
#include <functional>
#include <thread>

class AtomLock {
 public:
  void Lock() {
    while (m_Value.exchange(1, std::memory_order_acquire) == 1) std::this_thread::yield();
  }
  void UnLock() { m_Value.exchange(0, std::memory_order_release); }

  // Runs `action` (when there is one) under the lock; the lock is released also when it throws.
  void DoAction(const std::function<void()>& action) {
    Lock();
    struct Release {
      AtomLock& lock;
      ~Release() { lock.UnLock(); }
    } release{*this};
    if (action) action();
  }

 private:
  std::atomic<int> m_Value{0};
};
