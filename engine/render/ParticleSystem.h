#pragma once
// Particle effects: emission over time and in bursts from a cone or a sphere, simple motion under
// gravity, size and colour over each particle's lifetime. The simulation steps with the world's
// clock in Update and draws its random numbers from its own seeded generator, so a run repeats
// exactly. The render system draws `particles()`.
//
// Playback: Play starts (or resumes) emission from the start of the cycle; each cycle lasts
// `duration` seconds and repeats when `looping`. Stop ends emission and lets the living particles
// run out. A played system is done once it has stopped emitting and its last particle has died;
// then `stopAction` runs. With playOnAwake the system plays whenever it is enabled; disabling it
// (or deactivating its node) stops it and clears its particles without the stop action.
#include "engine/core/Component.h"
#include "engine/core/Reflection.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Color.h"
#include "engine/math/Random.h"
#include "engine/render/Gradient.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace engine {

enum class ParticleSimulationSpace { Local, World };
ENGINE_ENUM_NAMES(ParticleSimulationSpace, Local, World)
enum class ParticleStopAction { None, Disable, Destroy };  // Disable deactivates the node, Destroy destroys it
ENGINE_ENUM_NAMES(ParticleStopAction, None, Disable, Destroy)
enum class ParticleShapeType { Cone, Sphere };
ENGINE_ENUM_NAMES(ParticleShapeType, Cone, Sphere)

struct ParticleBurst {
  float time = 0.0f;  // seconds into the cycle
  int count = 30;
  static void Reflect(Fields<ParticleBurst>& f);
};

// Cone: from a disc of `radius` in the local XY plane, along +z, spreading up to `angle` degrees
// at the disc's rim. Sphere: from inside a ball of `radius`, straight outwards.
struct ParticleShape {
  ParticleShapeType type = ParticleShapeType::Cone;
  float angle = 25.0f;
  float radius = 1.0f;
  static void Reflect(Fields<ParticleShape>& f);
};

struct Particle {
  Vector3 position{0.0f};  // in the simulation space: the node's local space, or world space
  Vector3 velocity{0.0f};
  float size = 1.0f;
  Color color = color::White;
  float remainingLifetime = 0.0f;
  float startLifetime = 0.0f;
  float startSize = 1.0f;
  Color startColor = color::White;
};

class ParticleSystem : public Component {
  ENGINE_COMPONENT(ParticleSystem, Component)
 public:
  // Downward acceleration at gravityModifier 1 (m/s^2), applied in world space.
  static constexpr float kGravity = 9.81f;
  // No system holds more, whatever maxParticles asks: a file asking for billions would otherwise
  // stall the frame and exhaust memory.
  static constexpr int kParticleLimit = 100'000;

  // ---- main ------------------------------------------------------------------------------
  float duration = 5.0f;  // at least 0.05 s
  bool looping = true;
  bool playOnAwake = true;
  float startLifetime = 5.0f;
  float startSpeed = 5.0f;
  float startSize = 1.0f;
  Color startColor = color::White;
  float gravityModifier = 0.0f;
  int maxParticles = 1000;
  ParticleSimulationSpace simulationSpace = ParticleSimulationSpace::Local;
  ParticleStopAction stopAction = ParticleStopAction::None;
  std::uint32_t randomSeed = 0;  // 0: take a seed from the process-wide generator on each Play
  // ---- emission --------------------------------------------------------------------------
  float rateOverTime = 10.0f;  // particles per second
  std::vector<ParticleBurst> bursts;
  // ---- shape -----------------------------------------------------------------------------
  ParticleShape shape;
  // ---- over lifetime (by age as a fraction of the particle's lifetime) ---------------------
  AnimationCurve sizeOverLifetime;  // multiplies startSize; no keys: constant
  Gradient colorOverLifetime;       // multiplies startColor; no keys: constant

  void Play();
  // Ends emission; with `clear` the living particles go at once too.
  void Stop(bool clear = false);
  // Freezes the simulation until Play.
  void Pause();
  void Clear();
  // Emits at once, playing or not; the particles then live out their lifetime.
  void Emit(int count);

  // Played, not paused, and not yet done.
  bool isPlaying() const { return m_playing && !m_paused; }
  bool isPaused() const { return m_paused; }
  bool isEmitting() const { return m_emitting; }
  // Has particles or will emit more.
  bool isAlive() const { return m_emitting || !m_particles.empty(); }
  int particleCount() const { return static_cast<int>(m_particles.size()); }
  const std::vector<Particle>& particles() const { return m_particles; }
  // Seconds into the current cycle.
  float time() const { return m_time; }

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  void Simulate(float dt);
  void AdvanceEmission(float dt);
  void EmitOne();  // below the cap only: Emit checks it
  // Size and colour for the particle's age.
  void ApplyAge(Particle& p) const;
  void FinishIfDone();
  Random& rng();

  std::vector<Particle> m_particles;
  std::optional<Random> m_random;
  float m_time = 0.0f;
  double m_rateCarry = 0.0;  // fraction of a particle owed by rate emission
  bool m_playing = false;
  bool m_emitting = false;
  bool m_paused = false;
  bool m_reportedLimit = false;
};

}  // namespace engine
