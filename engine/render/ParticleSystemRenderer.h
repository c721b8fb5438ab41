#pragma once
// How a ParticleSystem on the same node is drawn: each particle as a camera-facing square of its
// size, tinted by its colour, with this renderer's material (default "Particles/Standard Unlit"
// with a soft round dot). A particle system without one draws with those defaults.
#include "engine/render/Renderer.h"

namespace engine {

class ParticleSystemRenderer : public Renderer {
  ENGINE_COMPONENT(ParticleSystemRenderer, Renderer)
 public:
  // Around the living particles.
  Bounds localBounds() const override;
};

}  // namespace engine
