#pragma once
// A list of listeners that widgets call (a button's click, a toggle's or slider's new value).
#include "engine/core/Guarded.h"

#include <functional>
#include <string_view>
#include <vector>

namespace engine {

template <class... Args>
class UIEvent {
 public:
  using Listener = std::function<void(Args...)>;

  void AddListener(Listener listener) { m_listeners.push_back(std::move(listener)); }
  void RemoveAllListeners() { m_listeners.clear(); }

  // Calls every listener in the order added, on behalf of the widget `owner` whose event `name`
  // this is. Listeners added or removed meanwhile count from the next call; one that throws is
  // reported and the rest still run.
  void Invoke(const Component* owner, std::string_view name, Args... args) const {
    const std::vector<Listener> listeners = m_listeners;
    for (const Listener& l : listeners)
      if (l) Guarded(owner, name, [&] { l(args...); });
  }

 private:
  std::vector<Listener> m_listeners;
};

}  // namespace engine
