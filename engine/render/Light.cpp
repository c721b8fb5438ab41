#include "engine/render/Light.h"

#include "engine/core/World.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(Light, "Light") {
  f("type", &Light::lightType)("color", &Light::color)("intensity", &Light::intensity);
}

Light* Light::FindDirectional(World& world) {
  for (const auto& root : world.roots())
    for (Light* light : root->GetComponentsInChildren<Light>())
      if (light->enabled() && light->lightType == LightType::Directional) return light;
  return nullptr;
}

}  // namespace engine
