/*
 * Tests how a RigidBody moves: gravity, forces, drag, constraints, sleeping, kinematic moves, and
 * which body a collider belongs to. Most tests place a box, set its body through BodyOf(), step
 * the world and compare with values worked out from the step of 0.02 s. Gravity is off for a body
 * made by Box() unless the last argument asks for it, which keeps the other effects apart. The
 * last two tests load components from JSON templates instead and check how fields are read and bad
 * values refused.
 */
#include "PhysicsTestScene.h"

#include "support/LogCapture.h"
#include "support/MathExpect.h"

#include "engine/core/ReflectionJson.h"
#include "engine/core/Template.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"

using namespace engine;
using namespace physics_testing;
using testing_math::Near;

namespace {

using Log = std::vector<std::string>;

// Gets the body that Box() put on the collider's own node; for colliders on child nodes the tests
// ask attachedRigidbody().
RigidBody* BodyOf(Collider* c) { return c->GetComponent<RigidBody>(); }

TEST_F(PhysicsTest, ABodyFallsUnderGravityAndComesToRestOnTheGround) {
  auto* ground = Box("ground", {0, -0.5f, 0}, Motion::Static, false, {10, 1, 10});
  auto* crate = Box("crate", {0, 2, 0}, Motion::Dynamic, false, Vector3(1.0f), true);
  auto* crateLog = Record(crate);
  auto* groundLog = Record(ground);

  Step(20);  // 0.4 s of free fall
  EXPECT_NEAR(BodyOf(crate)->velocity().y, -9.81f * 0.4f, 1e-3f);
  // The formula is for continuous motion. If each step moves by its already updated velocity, the
  // fall is 9.81 * 0.0004 * 210 = 0.824 instead of 0.785, and the tolerance takes in that
  // difference.
  EXPECT_NEAR(crate->transform()->position().y, 2.0f - 0.5f * 9.81f * 0.16f, 0.05f);
  EXPECT_TRUE(crateLog->events.empty());

  Step(130);
  EXPECT_NEAR(crate->transform()->position().y, 0.5f, 0.02f);
  EXPECT_LT(glm::length(BodyOf(crate)->velocity()), 0.05f);
  // One enter, no exit and a stay as the last event show that the crate settled without bouncing
  // off the ground.
  EXPECT_EQ(crateLog->Count("CollisionEnter:ground"), 1);
  EXPECT_EQ(crateLog->Count("CollisionExit:ground"), 0);
  EXPECT_EQ(crateLog->events.back(), "CollisionStay:ground");

  // What each side is told: the other side, its body, contacts pushing this side away.
  const Collision& hitCrate = crateLog->collisions.front();
  EXPECT_EQ(hitCrate.collider, ground);
  EXPECT_EQ(hitCrate.node, ground->node());
  EXPECT_EQ(hitCrate.rigidbody, nullptr);
  ASSERT_FALSE(hitCrate.contacts.empty());
  EXPECT_TRUE(Near(hitCrate.contacts[0].normal, vec::Up, 1e-3f));
  EXPECT_EQ(hitCrate.contacts[0].thisCollider, crate);
  EXPECT_NEAR(hitCrate.contacts[0].point.y, 0.0f, 0.05f);
  EXPECT_GT(hitCrate.relativeVelocity.y, 3.0f);  // the ground rushing up at the falling crate
  const Collision& hitGround = groundLog->collisions.front();
  EXPECT_EQ(hitGround.rigidbody, BodyOf(crate));
  EXPECT_TRUE(Near(hitGround.contacts[0].normal, vec::Down, 1e-3f));
  // The velocity is the other side's as seen from this one, so the two reports are exact
  // opposites.
  EXPECT_TRUE(Near(hitGround.relativeVelocity, -hitCrate.relativeVelocity));
}

// Writes the body's velocity every physics step, as a role does: its own horizontal velocity,
// whatever vertical velocity the body has.
class SidewaysRunner : public Component {
  ENGINE_COMPONENT(SidewaysRunner, Component)
 public:
  void FixedUpdate() override {
    auto* body = GetComponent<RigidBody>();
    // Reading the vertical velocity back is what keeps the fall going; writing a fixed value there
    // would undo gravity's work in every step.
    body->SetVelocity({2.0f, body->velocity().y, 0.0f});
  }
};
ENGINE_REGISTER_COMPONENT(SidewaysRunner) {}

TEST_F(PhysicsTest, WritingTheVelocityKeepingItsVerticalPartLetsGravityGoOn) {
  auto* runner = Box("runner", {0, 10, 0}, Motion::Dynamic, false, Vector3(1.0f), true);
  runner->node()->AddComponent<SidewaysRunner>();
  Step(25);
  // 25 steps of 0.02 s at a speed of 2 make exactly 1. With so small a tolerance, FixedUpdate must
  // have set the velocity before the very first move.
  EXPECT_NEAR(runner->transform()->position().x, 1.0f, 1e-4f);
  EXPECT_NEAR(BodyOf(runner)->velocity().y, -9.81f * 0.5f, 1e-3f);
}

TEST_F(PhysicsTest, ForceModesChangeTheVelocityByTheirRule) {
  struct Case {
    ForceMode mode;
    float dv;  // of a push of 4 on a body of mass 2 over one 0.02 s step
  };
  // The expected changes are 0.04, 0.08, 2 and 4: the first two modes are spread over the step's
  // time, and Force and Impulse are divided by the mass.
  for (const Case& c : {Case{ForceMode::Force, 4.0f / 2.0f * 0.02f}, Case{ForceMode::Acceleration, 4.0f * 0.02f},
                        Case{ForceMode::Impulse, 4.0f / 2.0f}, Case{ForceMode::VelocityChange, 4.0f}}) {
    SCOPED_TRACE(static_cast<int>(c.mode));
    auto* box = Box("box", {0, 0, 0}, Motion::Dynamic);
    BodyOf(box)->SetMass(2.0f);
    BodyOf(box)->AddForce({4, 0, 0}, c.mode);
    Step();
    EXPECT_NEAR(BodyOf(box)->velocity().x, c.dv, 1e-5f);
    Step();  // a force acts for one step only
    EXPECT_NEAR(BodyOf(box)->velocity().x, c.dv, 1e-5f);
    // Clears the origin, since the next case places its box at the same spot.
    world.DestroyImmediate(box->node());
  }
  // Even the mode that sets the speed directly must not move a kinematic body.
  auto* kinematic = Box("kinematic", {0, 0, 0}, Motion::Kinematic);
  BodyOf(kinematic)->AddForce({4, 0, 0}, ForceMode::VelocityChange);
  Step();
  EXPECT_TRUE(Near(kinematic->transform()->position(), vec::Zero));
}

TEST_F(PhysicsTest, DragSlowsABodyEveryStepAndTheWorldsGravityCanChange) {
  Physics::SetGravity({0, 0, 0});
  // The box does ask for gravity, so the zero vertical speed at the end comes from the world's
  // gravity and not from the body's own setting.
  auto* box = Box("box", {0, 0, 0}, Motion::Dynamic, false, Vector3(1.0f), true);
  BodyOf(box)->SetDrag(1.0f);
  BodyOf(box)->SetVelocity({10, 0, 0});
  Step(2);
  // Each step keeps 1 - 1.0 * 0.02 = 0.98 of the speed, so two steps leave 9.604.
  EXPECT_NEAR(BodyOf(box)->velocity().x, 10.0f * 0.98f * 0.98f, 1e-4f);
  EXPECT_EQ(BodyOf(box)->velocity().y, 0.0f);
}

TEST_F(PhysicsTest, NewGravityActsOnBodiesAlreadyThereAsleepOrNot) {
  Box("ground", {0, -0.5f, 0}, Motion::Static, false, {10, 1, 10});
  auto* resting = Box("resting", {0, 0.5f, 0}, Motion::Dynamic, false, Vector3(1.0f), true);
  auto* floating = Box("floating", {20, 5, 0}, Motion::Dynamic);
  Step(200);
  ASSERT_TRUE(BodyOf(resting)->IsSleeping());
  // The new gravity points upwards, so the resting box has to wake and lift off: 5 for 0.2 s gives
  // a speed of 1.
  Physics::SetGravity({0, 5, 0});
  Step(10);
  EXPECT_NEAR(BodyOf(resting)->velocity().y, 5.0f * 0.2f, 1e-3f);
  EXPECT_EQ(floating->transform()->position(), Vector3(20, 5, 0));  // no gravity of its own
}

TEST_F(PhysicsTest, FrozenAxesNeitherMoveNorTurn) {
  auto* box = Box("box", {0, 5, 0}, Motion::Dynamic, false, Vector3(1.0f), true);
  RigidBody* body = BodyOf(box);
  body->SetConstraints(RigidbodyConstraints::FreezePositionY | RigidbodyConstraints::FreezeRotation);
  body->SetVelocity({1, 3, 0});
  body->SetAngularVelocity({0, 0, 2});
  // The frozen part is dropped as soon as the velocity is written, before any step has run.
  EXPECT_TRUE(Near(body->velocity(), {1, 0, 0}));
  Step(10);
  // Moves 1 * 0.2 s along x, while y stays at 5 although gravity is on for this box.
  EXPECT_TRUE(Near(box->transform()->position(), {0.2f, 5, 0}, 1e-4f));
  EXPECT_TRUE(testing_math::SameRotation(box->transform()->rotation(), quat::Identity()));
}

TEST_F(PhysicsTest, MovingADynamicBodysTransformTeleportsItAndKeepsItsVelocity) {
  auto* box = Box("box", {0, 0, 0}, Motion::Dynamic);
  BodyOf(box)->SetVelocity({1, 0, 0});
  Step();
  box->transform()->SetPosition({10, 0, 0});
  Step();
  // 10 plus one step at the kept speed of 1. Had the move been lost, the box would be at 0.04.
  EXPECT_NEAR(box->transform()->position().x, 10.02f, 1e-4f);
  EXPECT_NEAR(BodyOf(box)->position().x, 10.02f, 1e-4f);
}

TEST_F(PhysicsTest, AKinematicBodyMovedByMovePositionPushesWhatIsInTheWay) {
  auto* pusher = Box("pusher", {-2, 0, 0}, Motion::Kinematic);
  auto* crate = Box("crate", {0, 0, 0}, Motion::Dynamic);
  for (int i = 1; i <= 30; ++i) {
    // Moves 0.05 a step, a speed of 2.5, and ends at -0.5, where the pusher's front face is at x =
    // 0 and has passed the crate's first rear face at -0.5.
    BodyOf(pusher)->MovePosition({-2.0f + 0.05f * static_cast<float>(i), 0, 0});
    Step();
  }
  EXPECT_NEAR(pusher->transform()->position().x, -0.5f, 1e-5f);
  EXPECT_GT(crate->transform()->position().x, 0.4f);  // shoved ahead of the pusher's face
  EXPECT_GT(BodyOf(crate)->velocity().x, 0.5f);
}

// A kinematic body moves at the speed of its move in that step, and stands still in the steps that
// do not move it (contacts and collision reports read that speed).
TEST_F(PhysicsTest, AKinematicBodysVelocityIsItsMoveInThatStep) {
  auto* pusher = Box("pusher", {0, 0, 0}, Motion::Kinematic);
  Step();
  BodyOf(pusher)->MovePosition({0.1f, 0, 0});
  Step();
  EXPECT_NEAR(BodyOf(pusher)->velocity().x, 5.0f, 1e-3f);  // 0.1 in a 0.02 s step
  // Nothing moved the body in this step, so its speed must be zero and not what the last move left
  // behind.
  Step();
  EXPECT_EQ(BodyOf(pusher)->velocity(), Vector3(0.0f));
  // A move by the transform counts the same way: from 0.1 to 0.3 is 0.2 in 0.02 s, a speed of 10.
  pusher->transform()->SetPosition({0.3f, 0, 0});
  Step();
  EXPECT_NEAR(BodyOf(pusher)->velocity().x, 10.0f, 1e-3f);
}

// A kinematic body that nothing moves falls asleep inside the simulation (no step saves or bounds
// it); moved again, by its transform and then by MovePosition, it wakes and pushes what is in its
// way.
TEST_F(PhysicsTest, AKinematicBodyLeftAloneLongWakesWhenMoved) {
  auto* pusher = Box("pusher", {-2, 0, 0}, Motion::Kinematic);
  auto* crate = Box("crate", {0, 0, 0}, Motion::Dynamic);
  // Three seconds without a move, long enough for both bodies to go to sleep before the pusher
  // starts.
  Step(150);
  pusher->transform()->SetPosition({-1.9f, 0, 0});
  Step();
  for (int i = 1; i <= 30; ++i) {
    BodyOf(pusher)->MovePosition({-1.9f + 0.05f * static_cast<float>(i), 0, 0});
    Step();
  }
  EXPECT_NEAR(pusher->transform()->position().x, -0.4f, 1e-5f);
  // The pusher's front face ends at x = 0.1, so the crate's centre must be near 0.6 or beyond; had
  // the pusher gone through it, the crate would still be at 0.
  EXPECT_GT(crate->transform()->position().x, 0.5f);
}

TEST_F(PhysicsTest, TheBodyTurnsAboutItsCentreOfMass) {
  auto* box = Box("box", {0, 0, 0}, Motion::Dynamic);
  RigidBody* body = BodyOf(box);
  body->SetCenterOfMass({0, -0.5f, 0});
  EXPECT_TRUE(Near(body->worldCenterOfMass(), {0, -0.5f, 0}));
  Step();
  body->SetAngularVelocity({0, 0, 3});
  // Turns by 3 * 0.2 = 0.6 radians about a point 0.5 below the node, which moves the node by about
  // 0.3 while the centre of mass stays where it is.
  Step(10);
  EXPECT_TRUE(Near(body->worldCenterOfMass(), {0, -0.5f, 0}, 1e-4f));
  EXPECT_GT(glm::length(box->transform()->position()), 0.1f);  // the node swung round it
  EXPECT_TRUE(Near(body->position(), box->transform()->position(), 1e-5f));
}

TEST_F(PhysicsTest, CollidersOnChildrenJoinTheParentsBody) {
  auto* ground = Box("ground", {0, -0.5f, 0}, Motion::Static, false, {10, 1, 10});
  Node* parent = world.CreateNode("parent");
  parent->transform()->SetPosition({0, 3, 0});
  auto* body = parent->AddComponent<RigidBody>();
  Node* foot = world.CreateNode("foot", parent);
  foot->transform()->SetLocalPosition({0, -1, 0});
  auto* footBox = foot->AddComponent<BoxCollider>();
  auto* parentLog = Record(parent);
  auto* footLog = Record(foot);
  auto* groundLog = Record(ground);
  // The link to the parent's body is there before any step has run.
  EXPECT_EQ(footBox->attachedRigidbody(), body);

  Step(150);
  // The foot's box rests on the ground and carries its parent a unit above.
  EXPECT_NEAR(parent->transform()->position().y, 1.5f, 0.02f);
  // One landing is told to the recorder on the body's node and to the one on the foot, while the
  // ground hears of it once, under the name of the foot.
  EXPECT_EQ(parentLog->Count("CollisionEnter:ground"), 1);
  EXPECT_EQ(footLog->Count("CollisionEnter:ground"), 1);
  EXPECT_EQ(groundLog->Count("CollisionEnter:foot"), 1);
  EXPECT_EQ(groundLog->collisions.front().rigidbody, body);
}

TEST_F(PhysicsTest, AddingOrRemovingABodyOrReparentingMovesCollidersBetweenBodies) {
  auto* box = Box("box", {0, 5, 0}, Motion::Static);
  auto* body = box->node()->AddComponent<RigidBody>();
  EXPECT_EQ(box->attachedRigidbody(), body);
  Step(10);
  const float fallen = box->transform()->position().y;
  EXPECT_LT(fallen, 4.9f);
  world.DestroyImmediate(body);
  Step(10);
  EXPECT_EQ(box->attachedRigidbody(), nullptr);
  // Compared exactly, because without a body nothing may move the box any more, not even by a
  // rounding error.
  EXPECT_EQ(box->transform()->position().y, fallen);  // static again

  // Moved under a kinematic body, it rides along with it.
  auto* carrierBox = Box("carrier", {20, 0, 0}, Motion::Kinematic);
  // The box must keep its place in the world when it changes parents, as the ray below looks for
  // it at x = 0, 20 away from the carrier.
  box->node()->SetParent(carrierBox->node());
  EXPECT_EQ(box->attachedRigidbody(), carrierBox->attachedRigidbody());
  Step();
  carrierBox->transform()->SetPosition({20, 0, 10});
  Step();
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, fallen, 20}, vec::Back, hit));
  EXPECT_EQ(hit.collider, box);
}

TEST_F(PhysicsTest, AKinematicBodyTurnedDynamicStartsFromRestAndFalls) {
  auto* box = Box("box", {0, 0, 0}, Motion::Kinematic, false, Vector3(1.0f), true);
  for (int i = 1; i <= 5; ++i) {
    // One unit per step is a speed of 50, which must not carry over when the body turns dynamic.
    box->transform()->SetPosition({static_cast<float>(i), 0, 0});
    Step();
  }
  BodyOf(box)->SetIsKinematic(false);
  Step();
  EXPECT_NEAR(BodyOf(box)->velocity().x, 0.0f, 1e-5f);
  EXPECT_LT(BodyOf(box)->velocity().y, 0.0f);
}

// Two solids neither of which is simulated are never tested against each other; a body that turns
// dynamic is tested again at once.
TEST_F(PhysicsTest, AKinematicBodySunkInTheGroundIsPushedOutOnceItTurnsDynamic) {
  Box("ground", {0, -0.5f, 0}, Motion::Static, false, {10, 1, 10});
  // The brick's underside is at -0.3, so it starts 0.3 deep in the ground, whose top is at 0.
  auto* brick = Box("brick", {0, 0.2f, 0}, Motion::Kinematic, false, Vector3(1.0f), true);
  ContactRecorder* seen = Record(brick->node());
  Step(5);
  EXPECT_TRUE(seen->Take().empty());
  BodyOf(brick)->SetIsKinematic(false);
  Step(30);
  EXPECT_EQ(seen->Count("CollisionEnter:ground"), 1);
  EXPECT_NEAR(brick->transform()->position().y, 0.5f, 0.05f) << "resting on the ground";
}

TEST_F(PhysicsTest, ARestingBodySleepsUntilWoken) {
  Box("ground", {0, -0.5f, 0}, Motion::Static, false, {10, 1, 10});
  auto* crate = Box("crate", {0, 0.5f, 0}, Motion::Dynamic, false, Vector3(1.0f), true);
  Step(200);
  EXPECT_TRUE(BodyOf(crate)->IsSleeping());
  BodyOf(crate)->AddForce({0, 5, 0}, ForceMode::VelocityChange);
  // Asked before the next step: adding a force wakes the body at once.
  EXPECT_FALSE(BodyOf(crate)->IsSleeping());
  Step(5);
  EXPECT_GT(crate->transform()->position().y, 0.6f);
}

TEST_F(PhysicsTest, TemplatesSetTheBodyAndColliderFields) {
  auto tmpl = Template::Parse(R"({
    "name": "pet", "layer": 8,
    "components": [
      { "type": "RigidBody", "mass": 20, "useGravity": false, "isKinematic": true, "constraints": 112,
        "centerOfMass": [0, -0.5, 0], "drag": 0.5 },
      { "type": "BoxCollider", "size": [1, 2, 3], "center": [0, 1, 0], "isTrigger": true },
      { "type": "CapsuleCollider", "radius": 0.25, "height": 3, "direction": 2 }
    ] })",
                              "pet");
  ASSERT_NE(tmpl, nullptr);
  Node* pet = Instantiate(*tmpl);
  auto* body = pet->GetComponent<RigidBody>();
  EXPECT_EQ(body->mass(), 20.0f);
  EXPECT_FALSE(body->useGravity());
  EXPECT_TRUE(body->isKinematic());
  // The template gives the constraints as a number, and 112 must come out as the freezing of all
  // rotation.
  EXPECT_EQ(body->constraints(), RigidbodyConstraints::FreezeRotation);
  EXPECT_EQ(body->centerOfMass(), Vector3(0, -0.5f, 0));
  EXPECT_EQ(body->drag(), 0.5f);
  auto* box = pet->GetComponent<BoxCollider>();
  EXPECT_EQ(box->size(), Vector3(1, 2, 3));
  EXPECT_EQ(box->center(), Vector3(0, 1, 0));
  EXPECT_TRUE(box->isTrigger());
  auto* capsule = pet->GetComponent<CapsuleCollider>();
  EXPECT_EQ(capsule->radius(), 0.25f);
  EXPECT_EQ(capsule->height(), 3.0f);
  EXPECT_EQ(capsule->direction(), 2);

  auto* petLog = Record(pet);
  // The pet's box spans y from 0 to 2 and the food from 0.5 to 1.5. The capsule lies along z and
  // reaches up to just 0.25, so it stays clear of the food and there is a single enter.
  Box("food", {0, 1, 0}, Motion::Static, true);
  Step();
  EXPECT_EQ(petLog->Take(), (Log{"TriggerEnter:food"}));  // its box reaches up into the food
}

TEST_F(PhysicsTest, ACapsuleAxisOutside0To2IsReportedAndNotUsed) {
  testing_support::LogCapture log;
  auto tmpl =
      Template::Parse(R"({"name": "pill", "components": [{ "type": "CapsuleCollider", "direction": 7 }]})", "pill");
  // The bad axis does not reject the template; the capsule is still made, with its default axis of
  // 1.
  ASSERT_NE(tmpl, nullptr);
  auto* capsule = Instantiate(*tmpl)->GetComponent<CapsuleCollider>();
  EXPECT_EQ(capsule->direction(), 1);
  capsule->SetDirection(0);
  capsule->SetDirection(-1);
  // The refused -1 leaves the last good value in place instead of going back to the default.
  EXPECT_EQ(capsule->direction(), 0);
  // One message for the 7 in the template and one for the -1 passed to the setter; the valid 0
  // gives none.
  EXPECT_EQ(log.texts().size(), 2u);
}

}  // namespace
