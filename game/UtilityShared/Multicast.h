#pragma once
// A callback list that listeners join and leave: Add hands back a token that Remove takes.
// Calling it runs the listeners in the order they joined; a listener may leave (or another may
// join) while the list runs, which takes effect from the next call.
#include <functional>
#include <utility>
#include <vector>

template <class... Args>
class Multicast {
 public:
  using Handler = std::function<void(Args...)>;

  // 0 (and nothing added) for an empty handler.
  int Add(Handler handler) {
    if (!handler) return 0;
    m_Handlers.emplace_back(++m_LastToken, std::move(handler));
    return m_LastToken;
  }
  void Remove(int token) {
    std::erase_if(m_Handlers, [token](const auto& entry) { return entry.first == token; });
  }
  bool empty() const { return m_Handlers.empty(); }

  void operator()(Args... args) const {
    const auto handlers = m_Handlers;
    for (const auto& entry : handlers) entry.second(args...);
  }

 private:
  int m_LastToken = 0;
  std::vector<std::pair<int, Handler>> m_Handlers;
};
