/*
 * Runs particle systems in a world with a simulated clock and checks how many particles exist,
 * where they are and what state the system is in. Make builds a node with a configured system, Run
 * advances whole frames, and the tests then read the particles back. Emission happens during a
 * frame, and a particle does not age in the frame that emits it, so N frames give a first-frame
 * particle N - 1 steps of ageing and movement. Many expected values rest on that offset. The tests
 * cover emission, motion, stopping and pausing, seeding and building from a template.
 */
#include "engine/core/Template.h"
#include "engine/core/World.h"
#include "engine/render/ParticleSystem.h"

#include "support/LogCapture.h"
#include "support/MathExpect.h"

#include <gtest/gtest.h>

#include <functional>

using namespace engine;
using testing_math::Near;
using testing_support::LogCapture;

namespace {

constexpr float kFrame = 0.02f;

// Rounds instead of truncating, because a float quotient such as 0.6 / 0.02 may land just under 30
// and a plain cast would then lose a frame.
int FramesFor(float seconds) { return static_cast<int>(std::lround(seconds / kFrame)); }

class Particles : public ::testing::Test {
 protected:
  // Configured while its node is inactive, so playOnAwake starts it with these settings, the way
  // a template builds it.
  ParticleSystem* Make(const std::function<void(ParticleSystem&)>& configure) {
    Node* n = world.CreateNode("fx");
    n->SetActive(false);
    auto* ps = n->AddComponent<ParticleSystem>();
    // These defaults keep tests apart: nothing is emitted unless a test asks for it, particles
    // outlive the run unless a test shortens their life, and the seed is fixed so that results
    // repeat. configure runs afterwards and may override them.
    ps->rateOverTime = 0.0f;
    ps->startLifetime = 100.0f;
    ps->randomSeed = 7;
    configure(*ps);
    n->SetActive(true);
    return ps;
  }
  void Run(float seconds) { world.RunFrames(FramesFor(seconds)); }

  World world{std::make_unique<SimulatedClock>(kFrame)};
};

struct BurstCase {
  bool looping;
  float seconds;
  int expected;
};
void PrintTo(const BurstCase& c, std::ostream* os) { *os << (c.looping ? "looping, " : "once, ") << c.seconds << " s"; }

// Particles already derives from ::testing::Test, so the parameter comes from WithParamInterface;
// TestWithParam would bring in a second Test base.
class ParticleBursts : public Particles, public ::testing::WithParamInterface<BurstCase> {};

TEST_P(ParticleBursts, FireOncePerCycle) {
  const auto& c = GetParam();
  auto* ps = Make([&](ParticleSystem& p) {
    p.duration = 1.0f;
    p.looping = c.looping;
    p.bursts = {{0.0f, 5}, {0.5f, 3}};
  });
  Run(c.seconds);
  EXPECT_EQ(ps->particleCount(), c.expected);
}

// One cycle gives 5 + 3 = 8. Looping for 1.1 s adds the burst at 1.0 s: 8 + 5 = 13. Looping for
// 2.6 s covers two full cycles plus the bursts at 2.0 s and 2.5 s: 16 + 8 = 24. Without looping
// the count stays at 8, however long it runs.
INSTANTIATE_TEST_SUITE_P(Table, ParticleBursts,
                         ::testing::Values(BurstCase{false, 0.02f, 5}, BurstCase{false, 0.4f, 5},
                                           BurstCase{false, 0.6f, 8}, BurstCase{false, 3.0f, 8},
                                           BurstCase{true, 1.1f, 13}, BurstCase{true, 2.6f, 24}));

struct RateCase {
  float rate;
  float seconds;
  int expected;
};
void PrintTo(const RateCase& c, std::ostream* os) { *os << c.rate << "/s for " << c.seconds << " s"; }

class ParticleRate : public Particles, public ::testing::WithParamInterface<RateCase> {};

// At 3 per second a frame owes only 0.06 of a particle, so the fraction has to carry over from
// frame to frame; dropping it each time would emit nothing. Over 50 frames it adds up to 3.
TEST_P(ParticleRate, EmitsRateTimesElapsedTime) {
  const auto& c = GetParam();
  auto* ps = Make([&](ParticleSystem& p) { p.rateOverTime = c.rate; });
  Run(c.seconds);
  EXPECT_EQ(ps->particleCount(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Table, ParticleRate,
                         ::testing::Values(RateCase{10, 1.0f, 10}, RateCase{25, 1.0f, 25}, RateCase{10, 0.1f, 1},
                                           RateCase{3, 1.0f, 3}, RateCase{10, 7.0f, 70}, RateCase{0, 1.0f, 0}));

// At 1e12 per second, one 0.02 s frame owes 2e10 particles, beyond the range of a 32-bit int, so
// the amount has to be limited before it becomes a count. Each pass adds a new system to the same
// world, but only its own count is checked.
TEST_F(Particles, MaxParticlesCapsEmission) {
  struct Case {
    int burst;
    float rate;
  } cases[] = {{50, 100.0f}, {2'000'000'000, 0.0f}, {0, 1e12f}};  // the last two owe far more than an int's worth
  for (const auto& c : cases) {
    auto* ps = Make([&](ParticleSystem& p) {
      p.maxParticles = 20;
      p.bursts = {{0.0f, c.burst}};
      p.rateOverTime = c.rate;
    });
    Run(1.0f);
    EXPECT_EQ(ps->particleCount(), 20) << c.burst << " burst, " << c.rate << "/s";
  }
}

TEST_F(Particles, AskingForBillionsGivesTheLimitAndOneErrorLine) {
  LogCapture log;
  auto* ps = Make([](ParticleSystem& p) {
    p.maxParticles = 2'000'000'000;
    p.rateOverTime = 1e9f;
  });
  // Five frames, each owing 2e7 particles. The whole log is compared below, so the error must
  // appear once and not again on each frame.
  Run(0.1f);
  EXPECT_EQ(ps->particleCount(), ParticleSystem::kParticleLimit);
  EXPECT_EQ(log.texts(), (std::vector<std::string>{"engine: error: particle system on 'fx' asks for 2000000000 "
                                                   "particles; it holds 100000 at most"}));
}

TEST_F(Particles, ParticlesDieAtTheEndOfTheirLifetime) {
  auto* ps = Make([](ParticleSystem& p) {
    p.looping = false;
    p.duration = 0.1f;
    p.startLifetime = 0.5f;
    p.bursts = {{0.0f, 4}};
  });
  Run(0.4f);
  EXPECT_EQ(ps->particleCount(), 4);
  // 20 frames have run and the first one emitted, so 19 steps of ageing leave 0.5 - 0.38 = 0.12 s.
  for (const Particle& p : ps->particles()) EXPECT_NEAR(p.remainingLifetime, 0.5f - (0.4f - kFrame), 1e-4f);
  // The 0.1 s duration is long over, but a system counts as playing while particles are still
  // alive.
  EXPECT_TRUE(ps->isPlaying());
  Run(0.2f);
  EXPECT_EQ(ps->particleCount(), 0);
  EXPECT_FALSE(ps->isAlive());
  EXPECT_FALSE(ps->isPlaying());
}

TEST_F(Particles, GravityPullsDownInWorldSpaceWhateverTheNodesTurn) {
  auto* ps = Make([](ParticleSystem& p) {
    p.startSpeed = 0.0f;
    p.shape.radius = 0.0f;
    p.gravityModifier = 1.0f;
    p.bursts = {{0.0f, 1}};
  });
  ps->transform()->SetEulerAngles({90, 0, 0});  // local +z now points down, local +y forward
  Run(1.0f + kFrame);                           // emitted in the first frame, then 1 s of fall
  ASSERT_EQ(ps->particleCount(), 1);
  const Particle& p = ps->particles()[0];
  // Particles are held in the node's local space here, so velocity and position are turned into
  // world space before comparing. If gravity were applied along local -y, the result would point
  // backward instead of down.
  EXPECT_TRUE(Near(ps->transform()->TransformDirection(p.velocity), {0, -ParticleSystem::kGravity, 0}, 1e-3f));
  // Stepwise integration lands within a step's worth of 1/2 g t^2.
  Vector3 fell = ps->transform()->TransformDirection(p.position);
  // Adding up 50 steps of 0.02 s misses the exact curve by about g * t * dt / 2, which is g / 100,
  // well inside the tolerance.
  EXPECT_NEAR(fell.y, -0.5f * ParticleSystem::kGravity, 0.2f);
  EXPECT_NEAR(fell.x, 0.0f, 1e-4f);
  EXPECT_NEAR(fell.z, 0.0f, 1e-4f);
}

TEST_F(Particles, WithoutGravityParticlesKeepTheirStartVelocity) {
  auto* ps = Make([](ParticleSystem& p) {
    p.startSpeed = 3.0f;
    p.shape.angle = 0.0f;
    p.shape.radius = 0.0f;
    p.bursts = {{0.0f, 1}};
  });
  Run(0.5f);
  ASSERT_EQ(ps->particleCount(), 1);
  EXPECT_TRUE(Near(ps->particles()[0].velocity, {0, 0, 3}));
  // 25 frames give 24 moves: 3 * 0.48 = 1.44 along z.
  EXPECT_TRUE(Near(ps->particles()[0].position, {0, 0, 3 * (0.5f - kFrame)}, 1e-4f));
}

TEST_F(Particles, ShapesSetWhereParticlesStartAndWhichWayTheyGo) {
  auto* cone = Make([](ParticleSystem& p) {
    p.shape = {ParticleShapeType::Cone, 30.0f, 2.0f};
    p.startSpeed = 1.0f;
    p.bursts = {{0.0f, 200}};
  });
  auto* sphere = Make([](ParticleSystem& p) {
    p.shape = {ParticleShapeType::Sphere, 0.0f, 2.0f};
    p.startSpeed = 1.0f;
    p.bursts = {{0.0f, 200}};
  });
  // A single frame, so positions are still the ones particles were born with. Another frame would
  // move them off the cone's base and out past the sphere's radius.
  world.Frame();
  for (const Particle& p : cone->particles()) {
    EXPECT_NEAR(p.position.z, 0.0f, 1e-6f);
    EXPECT_LE(glm::length(p.position), 2.0f + 1e-5f);
    EXPECT_NEAR(glm::length(p.velocity), 1.0f, 1e-5f);
    // The cone's angle is measured from its axis, local +z, to the edge, so 30 means a spread of
    // 30 degrees to each side.
    EXPECT_LE(vec::Angle(p.velocity, vec::Forward), 30.0f + 1e-3f);
  }
  for (const Particle& p : sphere->particles()) {
    EXPECT_LE(glm::length(p.position), 2.0f + 1e-5f);
    // Sphere particles fly straight out from the centre. At speed 1 the velocity is itself a unit
    // vector and can be compared with the direction of the position.
    EXPECT_TRUE(Near(vec::Normalized(p.position), p.velocity, 1e-4f));
  }
}

TEST_F(Particles, SimulationSpaceDecidesWhetherParticlesFollowTheNode) {
  auto make = [&](ParticleSimulationSpace space) {
    return Make([&](ParticleSystem& p) {
      p.simulationSpace = space;
      p.startSpeed = 0.0f;
      p.shape.radius = 0.0f;
      p.bursts = {{0.0f, 1}};
    });
  };
  auto* local = make(ParticleSimulationSpace::Local);
  auto* global = make(ParticleSimulationSpace::World);
  local->transform()->SetPosition({10, 0, 0});
  global->transform()->SetPosition({10, 0, 0});
  world.Frame();
  // The nodes move without another frame being run, so any difference below comes from the space
  // the stored positions are in, not from simulation.
  local->transform()->SetPosition({20, 0, 0});
  global->transform()->SetPosition({20, 0, 0});
  EXPECT_TRUE(Near(local->particles()[0].position, vec::Zero));    // drawn at the node
  EXPECT_TRUE(Near(global->particles()[0].position, {10, 0, 0}));  // stays where it was born
}

TEST_F(Particles, StopActionDestroysTheNodeWhenTheLastParticleDies) {
  auto* ps = Make([](ParticleSystem& p) {
    p.looping = false;
    p.duration = 0.2f;
    p.startLifetime = 0.3f;
    p.bursts = {{0.0f, 3}};
    p.stopAction = ParticleStopAction::Destroy;
  });
  // A Ref compares equal to null once its node is destroyed, which a raw pointer could not show.
  // ps must not be used after that point.
  Ref<Node> node = ps->node();
  Run(0.2f);
  EXPECT_NE(node, nullptr);
  // By now 20 frames have run, so the particles have aged 0.38 s, past their 0.3 s lifetime. At
  // the first check they had aged 0.18 s and kept the node alive.
  Run(0.2f);
  EXPECT_EQ(node, nullptr);
}

TEST_F(Particles, StopLetsParticlesRunOutThenRunsTheStopAction) {
  auto* ps = Make([](ParticleSystem& p) {
    p.rateOverTime = 50.0f;
    p.startLifetime = 0.3f;
    p.stopAction = ParticleStopAction::Disable;
  });
  Run(1.0f);
  ps->Stop();
  EXPECT_FALSE(ps->isEmitting());
  EXPECT_TRUE(ps->isAlive());
  const int before = ps->particleCount();
  EXPECT_GT(before, 0);
  world.Frame();
  EXPECT_LE(ps->particleCount(), before);
  // 0.4 s outlasts the 0.3 s lifetime, so even a particle emitted just before Stop is gone.
  // Disable leaves the node in place, so it can still be reached through ps.
  Run(0.4f);
  EXPECT_FALSE(ps->node()->activeSelf());
}

TEST_F(Particles, PauseFreezesAndPlayResumes) {
  auto* ps = Make([](ParticleSystem& p) { p.rateOverTime = 10.0f; });
  Run(0.5f);
  ps->Pause();
  // auto without a reference makes a copy; a reference would follow the live list and the
  // comparison below would prove nothing.
  const auto frozen = ps->particles();
  Run(0.5f);
  EXPECT_TRUE(ps->isPaused());
  ASSERT_EQ(ps->particleCount(), int(frozen.size()));
  EXPECT_EQ(ps->particles()[0].remainingLifetime, frozen[0].remainingLifetime);
  ps->Play();
  Run(0.5f);
  // Five particles from before the pause and five from after it. Time spent paused must not count,
  // or there would be 15.
  EXPECT_EQ(ps->particleCount(), 10);
}

TEST_F(Particles, EmitAndClearWorkWithoutPlaying) {
  auto* ps = Make([](ParticleSystem& p) {
    p.playOnAwake = false;
    p.startLifetime = 0.1f;
  });
  EXPECT_FALSE(ps->isPlaying());
  ps->Emit(5);
  EXPECT_EQ(ps->particleCount(), 5);
  ps->Clear();
  EXPECT_EQ(ps->particleCount(), 0);
  ps->Emit(2);
  // Particles from Emit age and die even though the system is not playing.
  Run(0.2f);
  EXPECT_EQ(ps->particleCount(), 0);
  EXPECT_FALSE(ps->isPlaying());
  // Paused before it ever played, Play still starts it.
  ps->Pause();
  ps->Play();
  EXPECT_TRUE(ps->isPlaying());
}

TEST_F(Particles, DeactivatingClearsAndReactivatingPlaysAgain) {
  auto* ps = Make([](ParticleSystem& p) { p.rateOverTime = 10.0f; });
  Run(1.0f);
  ps->node()->SetActive(false);
  EXPECT_EQ(ps->particleCount(), 0);
  EXPECT_FALSE(ps->isPlaying());
  ps->node()->SetActive(true);
  EXPECT_TRUE(ps->isPlaying());
  Run(1.0f);
  // 10 and not 20: the restart begins from nothing, with the earlier particles cleared on
  // deactivation.
  EXPECT_EQ(ps->particleCount(), 10);
}

// Make sets a seed of its own first, and configure replaces it. Two systems with seed 42 must
// match particle by particle, so neither may draw from a random source shared with the other.
TEST_F(Particles, TheSameSeedRepeatsTheSameEffect) {
  auto burst = [&](std::uint32_t seed) {
    return Make([&](ParticleSystem& p) {
      p.randomSeed = seed;
      p.shape.type = ParticleShapeType::Sphere;
      p.bursts = {{0.0f, 10}};
    });
  };
  auto* a = burst(42);
  auto* b = burst(42);
  auto* c = burst(43);
  world.Frame();
  for (int i = 0; i < 10; ++i) EXPECT_EQ(a->particles()[i].position, b->particles()[i].position);
  EXPECT_NE(a->particles()[0].position, c->particles()[0].position);
}

TEST_F(Particles, TemplatesSetTheModulesAndLifetimeCurvesApply) {
  auto tmpl = Template::Parse(R"({ "name": "Sparks", "components": [ { "type": "ParticleSystem",
      "looping": false, "duration": 1, "startLifetime": 1, "startSize": 2, "startColor": "#FF0000",
      "rateOverTime": 0, "randomSeed": 3, "bursts": [ { "time": 0, "count": 6 } ],
      "shape": { "type": 1, "radius": 0.5 },
      "sizeOverLifetime": [ { "time": 0, "value": 1, "outTangent": -1 }, { "time": 1, "value": 0, "inTangent": -1 } ],
      "colorOverLifetime": { "colorKeys": [ { "color": [1, 1, 1], "time": 0 }, { "color": [0, 0, 0], "time": 1 } ],
                             "alphaKeys": [ { "alpha": 1, "time": 0 }, { "alpha": 0, "time": 1 } ] } } ] })",
                              "Sparks");
  ASSERT_NE(tmpl, nullptr);
  // The world is not passed in, yet the new node must land in the fixture's world, since
  // world.Frame() below is what makes it emit.
  auto* ps = Instantiate(*tmpl)->GetComponent<ParticleSystem>();
  ASSERT_NE(ps, nullptr);
  EXPECT_EQ(ps->shape.type, ParticleShapeType::Sphere);
  EXPECT_EQ(ps->startColor, color::Red);
  world.Frame();
  ASSERT_EQ(ps->particleCount(), 6);
  EXPECT_FLOAT_EQ(ps->particles()[0].size, 2.0f);
  Run(0.5f);  // half of each particle's life
  const Particle& p = ps->particles()[0];
  // Both tangents are -1, so the curve is a straight line from 1 to 0. At half life it gives 0.5,
  // and startSize 2 * 0.5 = 1.
  EXPECT_NEAR(p.size, 1.0f, 1e-3f);
  // The gradient multiplies the start color: red times mid-grey is (0.5, 0, 0), and alpha drops to
  // 0.5.
  EXPECT_TRUE(color::Approximately(p.color, Color(0.5f, 0, 0, 0.5f), 1e-3f));
  Json saved = ToJson(*ps->node())["components"][0];
  // The color was read as a hex string but is written as four numbers, so saving does not keep the
  // input's notation.
  EXPECT_EQ(saved["startColor"], Json::array({1.0, 0.0, 0.0, 1.0}));
  EXPECT_EQ(saved["sizeOverLifetime"][1]["inTangent"], -1.0);
}

}  // namespace
