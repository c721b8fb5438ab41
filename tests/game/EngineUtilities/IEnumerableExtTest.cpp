/*
 * Exercises the sequence helpers on vectors, lists, pointers and temporaries, and the wrapping of
 * actions as functions that return a unit value. The searches and ForEach do their work at the
 * call. Bind, Map and AllWhere return views that hold back until AsList walks them, so the tests
 * count calls or change the source between building a view and walking it.
 */
#include "EngineUtilities/IEnumerableExt.h"

#include <gtest/gtest.h>

#include <list>
#include <string>
#include <utility>
#include <vector>

namespace {

using Item = std::pair<std::string, float>;
float ValueOf(const Item& i) { return i.second; }

TEST(IEnumerableExt, GetMaxAndGetMinKeepTheEarliestOfTies) {
  std::vector<Item> items = {{"a", 3}, {"b", 5}, {"c", 5}, {"d", 1}, {"e", 1}};
  EXPECT_EQ(IEnumerableExt::GetMax(items, ValueOf).first, "b");
  EXPECT_EQ(IEnumerableExt::GetMin(items, ValueOf).first, "d");

  // With nothing to choose from, the result is a default-built element, which for the pointers
  // further down is null.
  EXPECT_EQ(IEnumerableExt::GetMax(std::vector<Item>{}, ValueOf), Item{});
  // The start values themselves never win.
  std::vector<Item> extremes = {{"low", -3.4028235e38f}, {"high", 3.4028235e38f}};
  // A value equal to the start value does not beat it, so this one-element list gives the same
  // answer as an empty one.
  EXPECT_EQ(IEnumerableExt::GetMax(std::vector<Item>{extremes[0]}, ValueOf), Item{});
  EXPECT_EQ(IEnumerableExt::GetMin(std::vector<Item>{extremes[1]}, ValueOf), Item{});
  EXPECT_EQ(IEnumerableExt::GetMax(extremes, ValueOf).first, "high");

  int a = 1, b = 2;
  std::vector<int*> pointers = {&a, &b};
  EXPECT_EQ(IEnumerableExt::GetMin(pointers, [](int* p) { return float(*p); }), &a);
  EXPECT_EQ(IEnumerableExt::GetMin(std::vector<int*>{}, [](int* p) { return float(*p); }), nullptr);
}

TEST(IEnumerableExt, IndexOf) {
  std::list<std::string> names = {"x", "y", "y"};
  EXPECT_EQ(IEnumerableExt::IndexOf(names, [](const std::string& s) { return s == "y"; }), 1);
  EXPECT_EQ(IEnumerableExt::IndexOf(names, [](const std::string& s) { return s == "z"; }), -1);
  // The predicate accepts everything, so -1 can come only from the list being empty.
  EXPECT_EQ(IEnumerableExt::IndexOf(std::vector<int>{}, [](int) { return true; }), -1);
}

TEST(IEnumerableExt, LazyViewsRunOnlyWhenWalked) {
  std::vector<int> numbers = {1, 2, 3};
  int calls = 0;
  auto bound = IEnumerableExt::Bind(numbers, [&](int n) {
    ++calls;
    // Parentheses matter here: they make n copies of n, while braces would make a list of two
    // elements.
    return std::vector<int>(n, n);
  });
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(IEnumerableExt::AsList(bound), (std::vector<int>{1, 2, 2, 3, 3, 3}));
  EXPECT_EQ(calls, 3);

  auto doubled = IEnumerableExt::Map(numbers, [](int n) { return n * 2; });
  auto odd = IEnumerableExt::AllWhere(numbers, [](int n) { return n % 2 == 1; });
  numbers[0] = 10;  // the views read the source when walked
  EXPECT_EQ(IEnumerableExt::AsList(doubled), (std::vector<int>{20, 4, 6}));
  // The first element is 10 by the time of the walk, so it is no longer odd and only 3 is left.
  EXPECT_EQ(IEnumerableExt::AsList(odd), (std::vector<int>{3}));
  EXPECT_EQ(IEnumerableExt::AsList(IEnumerableExt::AsEnumerable(std::string("one"))),
            (std::vector<std::string>{"one"}));
}

TEST(IEnumerableExt, EagerHelpers) {
  std::vector<int> seen;
  auto units = IEnumerableExt::ForEach(std::list<int>{4, 5, 6}, [&](int n) { seen.push_back(n); });
  EXPECT_EQ(seen, (std::vector<int>{4, 5, 6}));
  EXPECT_EQ(units.size(), 3u);

  const std::vector<int>* missing = nullptr;
  EXPECT_TRUE(IEnumerableExt::AsList(missing).empty());
  std::vector<int> some = {7};
  EXPECT_EQ(IEnumerableExt::AsList(&some), some);
}

TEST(ActionExt, ToFuncRunsTheActionAndReturnsUnit) {
  int total = 0;
  auto f0 = ActionExt::ToFunc(std::function<void()>([&] { total += 1; }));
  auto f1 = ActionExt::ToFunc(std::function<void(int)>([&](int a) { total += a; }));
  auto f2 = ActionExt::ToFunc(std::function<void(int, const std::string&)>(
      [&](int a, const std::string& s) { total += a * static_cast<int>(s.size()); }));
  EXPECT_EQ(f0(), Unit{});
  EXPECT_EQ(f1(10), Unit{});
  EXPECT_EQ(f2(100, "ab"), Unit{});
  // 1 + 10 + 100 * 2 = 211; the different sizes show which action was lost or ran twice.
  EXPECT_EQ(total, 211);
}

}  // namespace
