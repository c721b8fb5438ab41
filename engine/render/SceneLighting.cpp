#include "engine/render/SceneLighting.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(SceneLighting, "SceneLighting") {
  f("fog", &SceneLighting::m_fog)("fogColor", &SceneLighting::m_fogColor)("fogDensity", &SceneLighting::m_fogDensity)(
      "fogMode", &SceneLighting::m_fogMode)("ambientSkyColor", &SceneLighting::m_ambient);
}

}  // namespace engine
