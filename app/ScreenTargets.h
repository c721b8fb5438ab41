#pragma once
// Where a finger has to go to reach a widget: a point inside the widget's rectangle, in screen
// pixels, where the event system's hit test finds the widget (or one of its children) in front.
// Scripted players aim with it, so they touch only what a player could see and reach.
#include "engine/core/Node.h"
#include "engine/math/Vector.h"

#include <optional>

namespace ScreenTargets {

// Nothing while the widget is inactive, off every canvas or covered wherever it could be touched.
// `sideRoom`: pixels that must stay on screen left and right of the point (room for a drag).
std::optional<engine::Vector2> TouchPoint(engine::Node& widget, float sideRoom = 0.0f);

}  // namespace ScreenTargets
