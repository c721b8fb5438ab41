#include "engine/render/Light.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(Light, "Light") {
  f("lightType", &Light::lightType)("color", &Light::color)("intensity", &Light::intensity);
}

}  // namespace engine
