#pragma once
// A list of listeners that widgets call (a button's click, a toggle's or slider's new value).
#include "engine/core/Log.h"

#include <exception>
#include <functional>
#include <string>
#include <vector>

namespace engine {

template <class... Args>
class UIEvent {
 public:
  using Listener = std::function<void(Args...)>;

  void AddListener(Listener listener) { m_listeners.push_back(std::move(listener)); }
  void RemoveAllListeners() { m_listeners.clear(); }

  // Calls every listener in the order added. Listeners added or removed meanwhile count from the
  // next call; one that throws is reported and the rest still run.
  void Invoke(Args... args) const {
    const std::vector<Listener> listeners = m_listeners;
    for (const Listener& l : listeners) {
      if (!l) continue;
      try {
        l(args...);
      } catch (const std::exception& e) {
        log::Error(std::string("UI event listener failed: ") + e.what());
      } catch (...) {
        log::Error("UI event listener failed");
      }
    }
  }

 private:
  std::vector<Listener> m_listeners;
};

}  // namespace engine
