#pragma once
// Actions turned into functions that return the empty value, so they fit where a function is asked.
#include <functional>
#include <utility>

struct Unit {
  friend bool operator==(Unit, Unit) = default;
};

class ActionExt {
 public:
  static std::function<Unit()> ToFunc(std::function<void()> action) {
    return [action = std::move(action)] {
      action();
      return Unit{};
    };
  }
  template <class T>
  static std::function<Unit(T)> ToFunc(std::function<void(T)> action) {
    return [action = std::move(action)](T arg) {
      action(std::forward<T>(arg));
      return Unit{};
    };
  }
  template <class T1, class T2>
  static std::function<Unit(T1, T2)> ToFunc(std::function<void(T1, T2)> action) {
    return [action = std::move(action)](T1 a, T2 b) {
      action(std::forward<T1>(a), std::forward<T2>(b));
      return Unit{};
    };
  }
};
