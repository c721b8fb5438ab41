#pragma once
// Places floating labels so that none covers another or reaches above a ceiling (the HUD's top
// bar) or past the sides of the screen, each as near the place it wants as that allows. Two labels
// side by side move apart sideways, half each, so both still point at their own roles; of two
// labels one above the other the upper one moves up, and the lower one down (onto the role it
// names) only as far as the ceiling leaves no room above. Coordinates: y grows upwards.
#include "engine/math/Rect.h"

#include <vector>

namespace LabelLayout {

struct Area {
  float left, right;  // the labels stay between these,
  float ceiling;      // and their tops no higher than this
  float gap;          // space kept between two labels
};

// The places, in the order of `wanted`. Labels too many for the room they have end where the
// last round of moves left them.
std::vector<engine::Rect> Place(const std::vector<engine::Rect>& wanted, const Area& area);

}  // namespace LabelLayout
