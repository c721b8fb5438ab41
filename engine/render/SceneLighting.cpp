/*
 * Binds the fog and ambient fields to reflection names; m_ambient goes by ambientSkyColor, like
 * the setting it feeds.
 */
#include "engine/render/SceneLighting.h"

#include "engine/core/ReflectionJson.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(SceneLighting) {
  f("fog", &SceneLighting::m_fog);
  f("fogColor", &SceneLighting::m_fogColor);
  f("fogDensity", &SceneLighting::m_fogDensity);
  f("fogMode", &SceneLighting::m_fogMode);
  f("ambientSkyColor", &SceneLighting::m_ambient);
}

}  // namespace engine
