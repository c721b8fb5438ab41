#pragma once
// Makes a canvas's graphics reachable by pointers. A canvas without one (or with it disabled)
// draws but lets every pointer through; a nested canvas without its own uses its parent's.
#include "engine/core/Component.h"
#include "engine/core/Reflection.h"

namespace engine {

class GraphicRaycaster : public Component {
  ENGINE_COMPONENT(GraphicRaycaster, Component)
 public:
};

}  // namespace engine
