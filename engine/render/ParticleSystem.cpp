#include "engine/render/ParticleSystem.h"

#include "engine/base/Log.h"
#include "engine/core/Node.h"
#include "engine/core/ReflectionJson.h"
#include "engine/core/World.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
constexpr float kMinDuration = 0.05f;
constexpr float kMaxConeAngle = 89.0f;
// Frame times are floats (0.02f is a hair under 0.02 s), so 50 frames of 10 per second add up to
// a hair under 10; this much slack still gives the tenth particle on the fiftieth frame.
constexpr double kRateSlack = 1e-4;
}  // namespace

void ParticleBurst::Reflect(Fields<ParticleBurst>& f) {
  ENGINE_FIELD(time);
  ENGINE_FIELD(count);
}

void ParticleShape::Reflect(Fields<ParticleShape>& f) {
  ENGINE_FIELD(type);
  ENGINE_FIELD(angle);
  ENGINE_FIELD(radius);
}

ENGINE_REGISTER_COMPONENT(ParticleSystem) {
  ENGINE_FIELD(duration);
  ENGINE_FIELD(looping);
  ENGINE_FIELD(playOnAwake);
  ENGINE_FIELD(startLifetime);
  ENGINE_FIELD(startSpeed);
  ENGINE_FIELD(startSize);
  ENGINE_FIELD(startColor);
  ENGINE_FIELD(gravityModifier);
  ENGINE_FIELD(maxParticles);
  ENGINE_FIELD(simulationSpace);
  ENGINE_FIELD(stopAction);
  ENGINE_FIELD(randomSeed);
  ENGINE_FIELD(rateOverTime);
  ENGINE_FIELD(bursts);
  ENGINE_FIELD(shape);
  ENGINE_FIELD(sizeOverLifetime);
  ENGINE_FIELD(colorOverLifetime);
}

Random& ParticleSystem::rng() {
  // Seed 0 means a different sequence each run, drawn from the global generator. A changed
  // randomSeed takes effect only after Play has reset the generator.
  if (!m_random) m_random.emplace(randomSeed != 0 ? randomSeed : random::Global().NextUInt());
  return *m_random;
}

void ParticleSystem::Play() {
  m_paused = false;
  // On a system already playing, Play only lifts a pause; the clock, the carry and the random
  // sequence go on.
  if (m_playing) return;
  m_playing = true;
  m_emitting = true;
  m_time = 0.0f;
  m_rateCarry = 0.0;
  m_random.reset();  // reseeded on the first draw, so a fixed seed replays the same effect
}

void ParticleSystem::Stop(bool clear) {
  m_emitting = false;
  m_paused = false;
  if (clear) Clear();
  FinishIfDone();
}

void ParticleSystem::Pause() { m_paused = true; }

void ParticleSystem::Clear() { m_particles.clear(); }

void ParticleSystem::Emit(int count) {
  if (maxParticles > kParticleLimit && !m_reportedLimit) {
    m_reportedLimit = true;
    log::Error("particle system on '" + node()->Path() + "' asks for " + std::to_string(maxParticles) +
               " particles; it holds " + std::to_string(kParticleLimit) + " at most");
  }
  // Past the cap nothing is emitted, so a huge count costs no more than filling the system.
  count = std::min(count, std::min(maxParticles, kParticleLimit) - particleCount());
  // The count is zero or negative when the system is full, and the loop then does nothing. With a
  // cap of 100 and 95 alive, a request for 20 emits 5.
  for (int i = 0; i < count; ++i) EmitOne();
}

void ParticleSystem::OnEnable() {
  if (playOnAwake) Play();
}

void ParticleSystem::OnDisable() {
  // Setting the flags here, not through Stop, bypasses FinishIfDone, so disabling the component
  // does not trigger the stop action.
  m_playing = m_emitting = m_paused = false;
  m_particles.clear();
}

void ParticleSystem::Update() { Simulate(Time::deltaTime()); }

void ParticleSystem::Simulate(float dt) {
  if (m_paused) return;
  Vector3 gravity(0.0f, -kGravity * gravityModifier * dt, 0.0f);
  // Local particles store velocity in the node's axes, so gravity is rotated into them to keep
  // pulling down in the world when the node is tilted.
  if (simulationSpace == ParticleSimulationSpace::Local) gravity = transform()->InverseTransformDirection(gravity);
  for (Particle& p : m_particles) p.remainingLifetime -= dt;
  std::erase_if(m_particles, [](const Particle& p) { return p.remainingLifetime <= 0.0f; });
  for (Particle& p : m_particles) {
    // Velocity changes first, so this step's move already includes this step's gravity.
    p.velocity += gravity;
    p.position += p.velocity * dt;
    ApplyAge(p);
  }
  // Emission follows the move, so new particles keep their starting point and full lifetime until
  // the next step.
  if (m_emitting) AdvanceEmission(dt);
  FinishIfDone();
}

void ParticleSystem::AdvanceEmission(float dt) {
  const float cycle = std::max(duration, kMinDuration);
  // A long step is split at cycle ends. With a duration of 1, a clock at 0.9 and a dt of 0.3, a
  // looping system covers [0.9, 1) and then [0, 0.2), firing the bursts in both spans. A burst
  // timed exactly at the cycle's end does not fire.
  float remaining = dt;
  while (remaining > 0.0f) {
    // Up to the end of this cycle at most; bursts fire in the half-open span [from, to).
    const float from = m_time;
    const bool reachesEnd = remaining >= cycle - from;
    const float to = reachesEnd ? cycle : from + remaining;
    remaining -= to - from;
    for (const ParticleBurst& b : bursts)
      if (b.time >= from && b.time < to) Emit(b.count);
    // Fractions carry over between steps: at 10 per second, steps of 0.02 s add 0.2 each, so every
    // fifth one owes a particle.
    m_rateCarry += static_cast<double>(rateOverTime) * (to - from);
    // Kept in double until capped: a fast rate can owe more than an int holds.
    const double due = std::floor(m_rateCarry + kRateSlack);
    if (due > 0.0) {
      // The carry may land just below zero here, which pays back the slack, so it adds no
      // particles over time. The full debt is subtracted even if the cap below cuts the number
      // emitted.
      m_rateCarry -= due;
      Emit(static_cast<int>(std::min(due, static_cast<double>(maxParticles))));
    }
    m_time = to;
    if (!reachesEnd) break;
    if (!looping) {
      m_emitting = false;
      break;
    }
    m_time = 0.0f;
  }
}

void ParticleSystem::EmitOne() {
  Random& r = rng();
  Vector3 position, direction;
  if (shape.type == ParticleShapeType::Sphere) {
    direction = r.OnUnitSphere();
    // The cube root spreads the starting points evenly through the ball's volume.
    position = direction * (shape.radius * std::cbrt(r.Value()));
  } else {
    Vector2 disc = r.InsideUnitCircle();
    // The clamp keeps the tangent finite. The same disc point sets both start and tilt: at the
    // centre a particle flies straight along +z, at the rim it leans by the full angle, for
    // example towards (1, 0, 1) at 45 degrees.
    float spread = std::tan(mathf::Clamp(shape.angle, 0.0f, kMaxConeAngle) * mathf::Deg2Rad);
    position = Vector3(disc * shape.radius, 0.0f);
    direction = vec::Normalized(Vector3(disc * spread, 1.0f));
  }
  // World-space particles are placed once at birth, so they stay behind when the node moves later.
  if (simulationSpace == ParticleSimulationSpace::World) {
    position = transform()->TransformPoint(position);
    direction = transform()->TransformDirection(direction);
  }
  Particle p;
  p.position = position;
  p.velocity = direction * startSpeed;
  p.startLifetime = p.remainingLifetime = startLifetime;
  p.startSize = startSize;
  p.startColor = startColor;
  ApplyAge(p);
  m_particles.push_back(p);
}

void ParticleSystem::ApplyAge(Particle& p) const {
  // Age runs from 0 at birth to 1 at death; a lifetime of zero counts as fully aged, which avoids
  // dividing by zero.
  const float age = p.startLifetime > 0.0f ? 1.0f - p.remainingLifetime / p.startLifetime : 1.0f;
  p.size = sizeOverLifetime.length() > 0 ? p.startSize * sizeOverLifetime.Evaluate(age) : p.startSize;
  p.color = p.startColor * colorOverLifetime.Evaluate(age);
}

void ParticleSystem::FinishIfDone() {
  if (!m_playing || m_emitting || !m_particles.empty()) return;
  // Cleared before the stop action so that a further call returns at the guard and the action runs
  // once per run.
  m_playing = false;
  m_paused = false;
  switch (stopAction) {
    case ParticleStopAction::None: break;
    case ParticleStopAction::Disable: node()->SetActive(false); break;
    case ParticleStopAction::Destroy: world().Destroy(node()); break;
  }
}

}  // namespace engine
