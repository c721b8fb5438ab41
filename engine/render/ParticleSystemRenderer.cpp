/*
 * Computes a local-space box around a system's living particles, each counted as a cube as wide as
 * its size; world-simulated positions are first brought back into the node's space.
 */
#include "engine/render/ParticleSystemRenderer.h"

#include "engine/core/Node.h"
#include "engine/core/ReflectionJson.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(ParticleSystemRenderer) {}

Bounds ParticleSystemRenderer::localBounds() const {
  auto* system = GetComponent<ParticleSystem>();
  if (!system || system->particles().empty()) return Bounds();
  bool world = system->simulationSpace == ParticleSimulationSpace::World;
  Bounds b;
  bool first = true;
  for (const Particle& p : system->particles()) {
    Vector3 at = world ? transform()->InverseTransformPoint(p.position) : p.position;
    Bounds one(at, Vector3(p.size));
    // Starting from the first particle's box keeps the default Bounds out of the union.
    if (first)
      b = one;
    else
      b.Encapsulate(one);
    first = false;
  }
  return b;
}

}  // namespace engine
