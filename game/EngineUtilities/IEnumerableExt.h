#pragma once
// Sequence helpers over ranges. Map, Bind and AllWhere are lazy views (the source must outlive
// them when it is passed as an lvalue); the others walk the sequence at once.
#include "EngineUtilities/ActionExt.h"

#include <functional>
#include <limits>
#include <ranges>
#include <utility>
#include <vector>

class IEnumerableExt {
 public:
  template <class T>
  static auto AsEnumerable(T value) {
    return std::views::single(std::move(value));
  }

  template <std::ranges::input_range R>
  static std::vector<std::ranges::range_value_t<R>> AsList(R&& seq) {
    std::vector<std::ranges::range_value_t<R>> out;
    for (auto&& e : seq) out.push_back(std::forward<decltype(e)>(e));
    return out;
  }
  // A missing sequence reads as an empty one.
  template <std::ranges::input_range R>
  static std::vector<std::ranges::range_value_t<R>> AsList(const R* seq) {
    return seq ? AsList(*seq) : std::vector<std::ranges::range_value_t<R>>{};
  }

  template <std::ranges::viewable_range R, class F>
  static auto Map(R&& seq, F func) {
    return std::views::transform(std::forward<R>(seq), std::move(func));
  }
  // The sequences that `func` returns for each element, one after another.
  template <std::ranges::viewable_range R, class F>
  static auto Bind(R&& seq, F func) {
    return std::views::transform(std::forward<R>(seq), std::move(func)) | std::views::join;
  }
  template <std::ranges::viewable_range R, class P>
  static auto AllWhere(R&& seq, P predict) {
    return std::views::filter(std::forward<R>(seq), std::move(predict));
  }

  // Runs `action` on every element in order; one empty result per element.
  template <std::ranges::input_range R, class A>
  static std::vector<Unit> ForEach(R&& seq, A action) {
    auto func = ActionExt::ToFunc(std::function<void(std::ranges::range_reference_t<R>)>(std::move(action)));
    std::vector<Unit> out;
    for (auto&& e : seq) out.push_back(func(std::forward<decltype(e)>(e)));
    return out;
  }

  // Position of the first element for which `equalFunc` is true; -1 if none.
  template <std::ranges::input_range R, class F>
  static int IndexOf(R&& seq, F equalFunc) {
    int i = 0;
    for (auto&& e : seq) {
      if (equalFunc(e)) return i;
      ++i;
    }
    return -1;
  }

  // The element with the largest value; a default element when none beats the start value of
  // -3.4028235e38. Ties keep the earliest.
  template <std::ranges::input_range R, class F>
  static std::ranges::range_value_t<R> GetMax(R&& seq, F getValue) {
    return Best(seq, getValue, std::numeric_limits<float>::lowest(), std::greater<float>());
  }
  // The element with the smallest value; a default element when none beats +3.4028235e38.
  template <std::ranges::input_range R, class F>
  static std::ranges::range_value_t<R> GetMin(R&& seq, F getValue) {
    return Best(seq, getValue, std::numeric_limits<float>::max(), std::less<float>());
  }

 private:
  template <class R, class F, class Better>
  static std::ranges::range_value_t<R> Best(R& seq, F& getValue, float start, Better better) {
    std::ranges::range_value_t<R> best{};
    float bestValue = start;
    for (auto&& e : seq) {
      float v = getValue(e);
      if (better(v, bestValue)) {
        bestValue = v;
        best = e;
      }
    }
    return best;
  }
};
