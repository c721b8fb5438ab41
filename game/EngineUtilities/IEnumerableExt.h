#pragma once
// Sequence helpers over anything with begin and end. Map, Bind and AllWhere are lazy views (the
// source must outlive them when it is passed as an lvalue); the others walk the sequence at once.
#include "EngineUtilities/ActionExt.h"

#include <array>
#include <functional>
#include <iterator>
#include <limits>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

namespace enumerable {

template <class R>
concept Sequence = requires(R& r) {
  std::begin(r);
  std::end(r);
};
template <class R>
using IteratorOf = decltype(std::begin(std::declval<R&>()));
template <class R>
using ReferenceOf = decltype(*std::begin(std::declval<R&>()));
template <class R>
using ValueOf = std::decay_t<ReferenceOf<R>>;

// Each view keeps an lvalue source by reference and takes an rvalue one in (S is T& or T).
template <class S, class F>
class MapView {
 public:
  MapView(S&& seq, F func) : m_seq(std::forward<S>(seq)), m_func(std::move(func)) {}
  class iterator {
   public:
    using value_type = std::decay_t<std::invoke_result_t<const F&, ReferenceOf<S>>>;
    using difference_type = std::ptrdiff_t;
    iterator(IteratorOf<S> at, const F* func) : m_at(at), m_func(func) {}
    decltype(auto) operator*() const { return (*m_func)(*m_at); }
    iterator& operator++() {
      ++m_at;
      return *this;
    }
    bool operator==(const iterator& o) const { return m_at == o.m_at; }
    bool operator!=(const iterator& o) const { return m_at != o.m_at; }

   private:
    IteratorOf<S> m_at;
    const F* m_func;
  };
  iterator begin() { return {std::begin(m_seq), &m_func}; }
  iterator end() { return {std::end(m_seq), &m_func}; }

 private:
  S m_seq;
  F m_func;
};

template <class S, class P>
class FilterView {
 public:
  FilterView(S&& seq, P predict) : m_seq(std::forward<S>(seq)), m_predict(std::move(predict)) {}
  class iterator {
   public:
    iterator(IteratorOf<S> at, IteratorOf<S> end, const P* predict) : m_at(at), m_end(end), m_predict(predict) {
      Skip();
    }
    decltype(auto) operator*() const { return *m_at; }
    iterator& operator++() {
      ++m_at;
      Skip();
      return *this;
    }
    bool operator==(const iterator& o) const { return m_at == o.m_at; }
    bool operator!=(const iterator& o) const { return m_at != o.m_at; }

   private:
    void Skip() {
      while (m_at != m_end && !(*m_predict)(*m_at)) ++m_at;
    }
    IteratorOf<S> m_at, m_end;
    const P* m_predict;
  };
  iterator begin() { return {std::begin(m_seq), std::end(m_seq), &m_predict}; }
  iterator end() { return {std::end(m_seq), std::end(m_seq), &m_predict}; }

 private:
  S m_seq;
  P m_predict;
};

// The sequences `func` makes of each element, one after another; each is made when reached.
template <class S, class F>
class BindView {
  using Inner = std::decay_t<std::invoke_result_t<const F&, ReferenceOf<S>>>;

 public:
  BindView(S&& seq, F func) : m_seq(std::forward<S>(seq)), m_func(std::move(func)) {}
  class iterator {
   public:
    iterator(IteratorOf<S> at, IteratorOf<S> end, const F* func) : m_at(at), m_end(end), m_func(func) { Settle(); }
    decltype(auto) operator*() const { return *m_inner; }
    iterator& operator++() {
      ++m_inner;
      if (m_inner == std::end(*m_made)) {
        ++m_at;
        Settle();
      }
      return *this;
    }
    // Only the end compares here: equal once both have walked off their sources.
    bool operator==(const iterator& o) const { return m_at == o.m_at && !m_made && !o.m_made; }
    bool operator!=(const iterator& o) const { return !(*this == o); }

   private:
    // Makes sequences until one has an element or the source ends.
    void Settle() {
      for (m_made.reset(); m_at != m_end; ++m_at) {
        m_made = std::make_shared<Inner>((*m_func)(*m_at));
        m_inner = std::begin(*m_made);
        if (m_inner != std::end(*m_made)) return;
      }
      m_made.reset();
    }
    IteratorOf<S> m_at, m_end;
    const F* m_func;
    std::shared_ptr<Inner> m_made;  // shared, so a copied iterator's inner position stays valid
    IteratorOf<Inner> m_inner{};
  };
  iterator begin() { return {std::begin(m_seq), std::end(m_seq), &m_func}; }
  iterator end() { return {std::end(m_seq), std::end(m_seq), &m_func}; }

 private:
  S m_seq;
  F m_func;
};

}  // namespace enumerable

class IEnumerableExt {
 public:
  template <class T>
  static auto AsEnumerable(T value) {
    return std::array<T, 1>{std::move(value)};
  }

  template <enumerable::Sequence R>
  static std::vector<enumerable::ValueOf<R>> AsList(R&& seq) {
    std::vector<enumerable::ValueOf<R>> out;
    for (auto&& e : seq) out.push_back(std::forward<decltype(e)>(e));
    return out;
  }
  // A missing sequence reads as an empty one.
  template <enumerable::Sequence R>
  static std::vector<enumerable::ValueOf<R>> AsList(const R* seq) {
    return seq ? AsList(*seq) : std::vector<enumerable::ValueOf<R>>{};
  }

  template <enumerable::Sequence R, class F>
  static auto Map(R&& seq, F func) {
    return enumerable::MapView<R, F>(std::forward<R>(seq), std::move(func));
  }
  // The sequences that `func` returns for each element, one after another.
  template <enumerable::Sequence R, class F>
  static auto Bind(R&& seq, F func) {
    return enumerable::BindView<R, F>(std::forward<R>(seq), std::move(func));
  }
  template <enumerable::Sequence R, class P>
  static auto AllWhere(R&& seq, P predict) {
    return enumerable::FilterView<R, P>(std::forward<R>(seq), std::move(predict));
  }

  // Runs `action` on every element in order; one empty result per element.
  template <enumerable::Sequence R, class A>
  static std::vector<Unit> ForEach(R&& seq, A action) {
    auto func = ActionExt::ToFunc(std::function<void(enumerable::ReferenceOf<R>)>(std::move(action)));
    std::vector<Unit> out;
    for (auto&& e : seq) out.push_back(func(std::forward<decltype(e)>(e)));
    return out;
  }

  // Position of the first element for which `equalFunc` is true; -1 if none.
  template <enumerable::Sequence R, class F>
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
  template <enumerable::Sequence R, class F>
  static enumerable::ValueOf<R> GetMax(R&& seq, F getValue) {
    return Best(seq, getValue, std::numeric_limits<float>::lowest(), std::greater<float>());
  }
  // The element with the smallest value; a default element when none beats +3.4028235e38.
  template <enumerable::Sequence R, class F>
  static enumerable::ValueOf<R> GetMin(R&& seq, F getValue) {
    return Best(seq, getValue, std::numeric_limits<float>::max(), std::less<float>());
  }

 private:
  template <class R, class F, class Better>
  static enumerable::ValueOf<R> Best(R& seq, F& getValue, float start, Better better) {
    enumerable::ValueOf<R> best{};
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
