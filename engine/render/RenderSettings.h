#pragma once
// Scene-wide lighting and fog, read by every camera. Level scenes set them when they start.
#include "engine/core/Reflection.h"
#include "engine/math/Color.h"

namespace engine {

enum class FogMode { Exponential = 2, ExponentialSquared = 3 };
ENGINE_ENUM_NAMES(FogMode, Exponential, ExponentialSquared)

struct RenderSettings {
  bool fog = false;
  Color fogColor{0.5f, 0.5f, 0.5f, 1.0f};
  float fogDensity = 0.01f;
  // What is left of a colour at distance d: exp(-density * d) or exp(-(density * d)^2).
  FogMode fogMode = FogMode::ExponentialSquared;
  // What lights the sides that face away from the light.
  Color ambientSkyColor{0.212f, 0.227f, 0.259f, 1.0f};

  // The settings every camera draws with.
  static RenderSettings& current() {
    static RenderSettings settings;
    return settings;
  }
  // Back to the defaults (tests, scene changes).
  static void Reset() { current() = RenderSettings{}; }
};

}  // namespace engine
