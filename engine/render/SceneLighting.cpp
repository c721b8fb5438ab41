/*
 * Binds the fog and ambient fields to their reflected names; OnEnable copies those fields into the
 * current RenderSettings.
 */
#include "engine/render/SceneLighting.h"

#include "engine/core/ReflectionJson.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(SceneLighting) {
  f("fog", &SceneLighting::m_fog)("fogColor", &SceneLighting::m_fogColor)("fogDensity", &SceneLighting::m_fogDensity)(
      "fogMode", &SceneLighting::m_fogMode)("ambientSkyColor", &SceneLighting::m_ambient);
}

}  // namespace engine
