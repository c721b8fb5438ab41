#pragma once
// A scene's fog and ambient light as a component, so scene templates can carry them: applied to
// RenderSettings::current() whenever it is enabled.
#include "engine/core/Component.h"
#include "engine/core/Reflection.h"
#include "engine/render/RenderSettings.h"

namespace engine {

class SceneLighting : public Component {
  ENGINE_COMPONENT(SceneLighting, Component)
 public:
  void OnEnable() override {
    RenderSettings& r = RenderSettings::current();
    r.fog = m_fog;
    r.fogColor = m_fogColor;
    r.fogDensity = m_fogDensity;
    r.fogMode = m_fogMode;
    r.ambientSkyColor = m_ambient;
  }

 private:
  bool m_fog = RenderSettings{}.fog;
  Color m_fogColor = RenderSettings{}.fogColor;
  float m_fogDensity = RenderSettings{}.fogDensity;
  FogMode m_fogMode = RenderSettings{}.fogMode;
  Color m_ambient = RenderSettings{}.ambientSkyColor;
};

}  // namespace engine
