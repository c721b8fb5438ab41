#pragma once
// A light band swept across an image now and then, through a highlight material: every `period`
// seconds (counted in frames at 60 a second) the band crosses in `flashTime` seconds.
#include "engine/core/Component.h"
#include "engine/core/Reflection.h"
#include "engine/core/Sequence.h"
#include "engine/render/Material.h"

#include <memory>

class UILightEffect : public engine::Component {
  ENGINE_COMPONENT(UILightEffect, engine::Component)
 public:
  static inline const char* const kShader = "UI/Custom/HighlightShader";

  std::shared_ptr<engine::Material> material;
  float centerOffset = 0.0f;  // authored; the sweep drives the band's offset itself
  float angle = 45.0f;
  float range = 0.2f;
  float soft = 0.1f;
  float period = 2.0f;
  float flashTime = 0.2f;

  void Awake() override;
  void Update() override;

 private:
  engine::Sequence Sweep();

  bool m_ReportedPeriod = false;
};
