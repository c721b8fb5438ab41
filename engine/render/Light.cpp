/*
 * Registers Light as a component and lists its three fields for reflection.
 */
#include "engine/render/Light.h"

#include "engine/core/ReflectionJson.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(Light) {
  ENGINE_FIELD(lightType);
  ENGINE_FIELD(color);
  ENGINE_FIELD(intensity);
}

}  // namespace engine
