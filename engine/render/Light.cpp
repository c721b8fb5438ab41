/*
 * Registers the Light component and names the three fields reflection exposes.
 */
#include "engine/render/Light.h"

#include "engine/core/ReflectionJson.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(Light) {
  f("lightType", &Light::lightType)("color", &Light::color)("intensity", &Light::intensity);
}

}  // namespace engine
