#pragma once
// A stable sort in place, without the buffer std::stable_sort takes from the heap on every call:
// for the short lists a frame sorts every time (cameras, canvases). Quadratic in moves, so not
// for long ones.
#include <algorithm>
#include <iterator>

namespace engine {

template <class It, class Less>
void StableSortInPlace(It first, It last, Less less) {
  for (It i = first; i != last; ++i) std::rotate(std::upper_bound(first, i, *i, less), i, std::next(i));
}

}  // namespace engine
