#pragma once
// Lights. The renderer lights with one directional light, the first enabled one in the scene:
// it shines along its node's forward (+z) axis.
#include "engine/core/Component.h"
#include "engine/core/Reflection.h"
#include "engine/math/Color.h"

namespace engine {

enum class LightType { Spot = 0, Directional = 1, Point = 2 };
ENGINE_ENUM_NAMES(LightType, Spot, Directional, Point)

class Light : public Component {
  ENGINE_COMPONENT(Light, Component)
 public:
  LightType lightType = LightType::Directional;  // "lightType" in templates: "type" names the component
  Color color = color::White;
  float intensity = 1.0f;
};

}  // namespace engine
