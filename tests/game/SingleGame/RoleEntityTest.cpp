/*
 * Drives a RoleEntity through calls and simulated frames of 1/16 s, and checks its movement, model
 * loading and damage. Move only records a wanted velocity and turns the role; the physics step
 * then carries it along, and the walkable bounds and the sampled displacement are also worked out
 * as frames run. The damage tests set hit points directly, hit the role and read back its points
 * and the buff that records the hit. Both suites share one fixture under two names.
 */
#include "Common/RoleCtrl.h"
#include "RoleTestWorld.h"
#include "SingleGame/BattleBuffDamage.h"
#include "SingleGame/RagdollCtrl.h"
#include "engine/assets/Resources.h"
#include "engine/core/Template.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using engine::Vector2;
using engine::Vector3;

// The turn about the vertical axis, in degrees.
float Heading(const engine::Quaternion& q) { return engine::quat::EulerAngles(q).y; }

TEST(RoleEntityStatic, DirToRotateAngle) {
  struct Case {
    Vector2 dir;
    float angle;
  };
  // Angles grow from 0 at +z through 90 at +x, and -x gives 270 rather than -90. A zero direction
  // gives 180, and an x as small as 1e-8 still counts as straight ahead.
  const Case cases[] = {
      {{0, 1}, 0},    {{0, -1}, 180}, {{0, 0}, 180},  {{1, 0}, 90},    {{-1, 0}, 270},
      {{1, -1}, 135}, {{1, 1}, 45},   {{-1, 1}, 315}, {{-1, -1}, 225}, {{1e-8f, 1}, 0},
  };
  for (const auto& c : cases)
    EXPECT_NEAR(RoleEntity::DirToRotateAngle(c.dir), c.angle, 1e-4f) << c.dir.x << "," << c.dir.y;
}

using RoleMovement = RoleTestWorld;

TEST_F(RoleMovement, MoveSetsTheWantedVelocityAndTurnsTowardsTheDirectionOfTravel) {
  role->Move({3, 0, 4}, 2);
  // The direction is normalised before the speed is applied: (3, 0, 4) has length 5, so (0.6, 0,
  // 0.8) times 2 gives (1.2, 0, 1.6).
  EXPECT_EQ(role->moveVec(), Vector3(1.2f, 0, 1.6f));
  EXPECT_EQ(role->curMoveSpeed(), 2.0f);
  EXPECT_EQ(role->transform()->position(), Vector3(0.0f));  // moving is the physics step's job
  const float target = RoleEntity::DirToRotateAngle({0.6f, 0.8f});
  // Move is repeated each frame, which gives the turn 60 steps (3.75 s) to come within half a
  // degree of the target.
  for (int i = 0; i < 60; ++i) {
    Frames(1);
    role->Move({3, 0, 4}, 2);
  }
  EXPECT_NEAR(Heading(role->transform()->localRotation()), target, 0.5f);

  // Straight up: no heading to turn to, and nothing horizontal to move by.
  const engine::Quaternion before = role->transform()->localRotation();
  role->Move({0, 5, 0}, 2);
  EXPECT_EQ(role->transform()->localRotation(), before);
  EXPECT_EQ(role->moveVec(), Vector3(0, 2, 0));
  role->StopMove();
  EXPECT_EQ(role->moveVec(), Vector3(0.0f));
  // Stopping clears the wanted velocity but leaves the last speed as it was.
  EXPECT_EQ(role->curMoveSpeed(), 2.0f);
}

TEST_F(RoleMovement, ThePhysicsStepAppliesTheHorizontalVelocityAndKeepsTheVerticalSpeed) {
  role->node()->AddComponent<engine::BoxCollider>();
  // Role id 0 loads no model, so this call sets up the body alone; the checks below read back skin
  // 2, mass 3 and gravity.
  role->Init(0, 2, 0.5f, 2.0f, 3.0f, true);
  engine::RigidBody* body = role->Rigidbody();
  ASSERT_NE(body, nullptr);
  EXPECT_EQ(role->skinIndex(), 2);
  EXPECT_EQ(body->mass(), 3.0f);
  EXPECT_TRUE(body->useGravity());
  EXPECT_EQ(body->constraints(), engine::RigidbodyConstraints::FreezeRotation);
  EXPECT_EQ(body->centerOfMass(), Vector3(0, -1, 0));

  role->Move({1, 0, 0}, 2);
  Frames(8);
  const Vector3 v = body->velocity();
  EXPECT_NEAR(v.x, 2.0f, 1e-3f);
  EXPECT_NEAR(v.z, 0.0f, 1e-3f);
  EXPECT_LT(v.y, 0.0f);  // falling
  // Eight frames are 0.5 s, about 1 m at 2 m/s, so 0.5 leaves a margin.
  EXPECT_GT(role->transform()->position().x, 0.5f);
  EXPECT_LT(role->transform()->position().y, 0.0f);
}

TEST_F(RoleMovement, APositionOutsideTheWalkableRectangleIsMovedOntoItsEdgeInTheFirstStep) {
  battle->SetBounds(-2, 2, -5, 5);
  // Both x and z are out of range here and are clamped separately, while the height of 3 is kept.
  role->transform()->SetLocalPosition({50, 3, -50});
  Frames(1);
  EXPECT_EQ(role->transform()->localPosition(), Vector3(2, 3, -5));
  // Only x is out of range this time, so z stays at 1.
  role->transform()->SetLocalPosition({-7, 0, 1});
  Frames(1);
  EXPECT_EQ(role->transform()->localPosition(), Vector3(-2, 0, 1));
}

TEST_F(RoleMovement, RealMoveVecIsTheDisplacementSampledEveryFifthFrame) {
  // Runs up to the next frame count that is a multiple of five: three frames from 7, and a whole
  // five from 10. The move below then falls right after a sample.
  Frames(5 - static_cast<int>(engine::Time::frameCount() % 5));  // a sampling frame
  role->transform()->SetPosition({1, 0, 0});
  Frames(4);
  EXPECT_EQ(role->realMoveVec(), Vector3(0.0f));  // not sampled yet
  Frames(1);
  // The value is the whole 1 m moved between two samples; it is not divided by the 5/16 s that
  // passed.
  EXPECT_EQ(role->realMoveVec(), Vector3(1, 0, 0));
  Frames(5);
  EXPECT_EQ(role->realMoveVec(), Vector3(0.0f));  // standing still since
}

TEST_F(RoleMovement, DistancesAreHorizontalAndArrivalIsStrict) {
  role->transform()->SetPosition({1, 0, 1});
  // The offsets are 3 in x and 4 in z, which makes 5; the 100 of height does not count.
  EXPECT_FLOAT_EQ(role->GetDistance({4, 100, 5}), 5.0f);
  EXPECT_TRUE(role->ArrivedAt({1, 9, 1.05f}, RoleEntity::c_checkArrivedDistance));
  // Exactly the distance away is not arrived (0.5 and 1.5 are exact in binary).
  EXPECT_FALSE(role->ArrivedAt({1.5f, 0, 1}, 0.5f));
  EXPECT_TRUE(role->ArrivedAt({1.5f, 0, 1}, 0.5001f));
}

TEST_F(RoleMovement, FocusToTurnsAtOnceOrSmoothlyAndIgnoresTheOwnPosition) {
  role->FocusTo({1, 0, 0}, false);
  EXPECT_NEAR(Heading(role->transform()->localRotation()), 90.0f, 1e-3f);
  const engine::Quaternion before = role->transform()->localRotation();
  role->FocusTo({0, 7, 0}, false);  // straight above: no heading
  EXPECT_EQ(role->transform()->localRotation(), before);
  Frames(1);
  role->FocusTo({0, 0, -1}, true);
  // The target lies behind the role, at 180. One smooth call must have left 90 without reaching
  // the end.
  const float h = Heading(role->transform()->localRotation());
  EXPECT_GT(h, 90.5f);
  EXPECT_LT(h, 180.0f);
}

TEST_F(RoleMovement, WithoutAMachineSignsAreDroppedAndThereIsNoCurrentAction) {
  // With no state machine set, the sign has nowhere to go and must not crash the role.
  role->InputActionSign(3);
  EXPECT_EQ(role->playerActionFSM(), nullptr);
  EXPECT_EQ(role->curAction(), nullptr);
  role->set_playerId(7);
  EXPECT_EQ(role->ToString(), "[playerId:7  Role]");
  EXPECT_EQ(role->speed(), RoleEntity::roleDefaultSpeed);
}

TEST_F(RoleMovement, InitModelLoadsTheModelOfTheRoleIdBelowTheRoleAndReplacesTheOldOne) {
  // The role id names both the folder and the model: id 1 loads Roles/01/01, just as id 2 looks
  // for Roles/02/02 below.
  PutRole("Roles/01/01");
  role->InitModel(0, 0);  // role id 0 keeps what is there: nothing
  EXPECT_EQ(role->rc(), nullptr);
  role->Init(1, 0, 0.5f, 1.0f, 1.0f, false);
  RoleCtrl* first = role->rc();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->node()->parent(), role->node());
  EXPECT_EQ(role->roleId(), 1);
  // This reference reads null once its target is destroyed, which a plain pointer could not show.
  // The old model is checked after a frame has run.
  engine::Ref<RoleCtrl> old = first;
  role->InitModel(1, 0);
  ASSERT_NE(role->rc(), nullptr);
  EXPECT_NE(role->rc(), first);
  Frames(1);
  EXPECT_EQ(old.get(), nullptr);
  // The model stays on the role's node whatever animation did to it.
  role->rc()->transform()->SetLocalPosition({0, 0, 3});
  Frames(1);
  EXPECT_EQ(role->rc()->transform()->localPosition(), Vector3(0.0f));

  log.Clear();
  // A failed load still removes the previous model, so rc() is null afterwards and callers must
  // allow for that.
  role->InitModel(2, 0);
  EXPECT_EQ(role->rc(), nullptr);
  EXPECT_EQ(log.texts(), (std::vector<std::string>{"role model not found: Roles/02/02"}));
}

TEST_F(RoleMovement, ATemplateSetsTheHitPointLimitAndTheModelAndItsParts) {
  // Both children carry a RoleCtrl and m_rc picks one by node name, so a plain search for the
  // first would give the wrong answer.
  Put("Roles/Authored.prefab", R"({"name":"Authored","components":[
      {"type":"RagdollCtrl"},
      {"type":"RoleEntity","maxHp":250,"m_rc":"Second"}],
    "children":[{"name":"First","components":[{"type":"RoleCtrl"}]},{"name":"Second","components":[{"type":"RoleCtrl"}]}]})");
  engine::Node* n = engine::Instantiate(*engine::resources::Load<engine::Template>("Roles/Authored"), battleNode);
  ASSERT_NE(n, nullptr);
  auto* authored = n->GetComponent<RoleEntity>();
  EXPECT_EQ(authored->maxHp, 250);
  EXPECT_EQ(authored->rc()->node()->name(), "Second");  // the authored one, not the first found
  EXPECT_EQ(authored->ragdollCtrl(), n->GetComponent<RagdollCtrl>());
}

using RoleDamage = RoleTestWorld;

TEST_F(RoleDamage, HitPointsStayWithinZeroAndMaxHp) {
  struct Case {
    int hp, maxHp, damage, left;
  };
  // Negative damage heals, but only up to maxHp. 1 minus INT32_MIN does not fit in 32 bits, so
  // that case fails if the subtraction wraps before the result is clamped.
  const Case cases[] = {
      {20, 100, 30, 0}, {20, 100, -500, 100},     {20, 100, 5, 15},
      {20, 100, 20, 0}, {1, 100, INT32_MIN, 100}, {5, 100, INT32_MAX, 0},
  };
  for (const auto& c : cases) {
    role->maxHp = c.maxHp;
    role->SetHp(c.hp);
    role->ReceiveDamage(nullptr, c.damage);
    EXPECT_EQ(role->hp(), c.left) << c.hp << " - " << c.damage;
    // The role is shared by all cases: it dies in the first and must count as alive again in the
    // second, once its points are above 0.
    EXPECT_EQ(role->dead(), c.left == 0);
  }
}

TEST_F(RoleDamage, EveryHitIsAOneSecondDamageBuffAndDeadlyDamageTakesTheCurrentHitPoints) {
  testing_support::LogCapture log;
  RoleTestsRole* attacker = AddRole("Attacker");
  role->transform()->SetPosition({3, 0, 4});
  role->SetHp(20);
  role->ReceiveDeadlyDamage(attacker);
  EXPECT_EQ(role->hp(), 0);
  ASSERT_EQ(role->buffs().size(), 1u);
  auto* hit = dynamic_cast<BattleBuffDamage*>(role->buffs()[0].get());
  ASSERT_NE(hit, nullptr);
  // The buff holds the 20 points the role had left, not its maxHp.
  EXPECT_EQ(hit->damage, 20);
  EXPECT_EQ(hit->attacker.get(), attacker);
  EXPECT_EQ(hit->receiver.get(), role);
  EXPECT_EQ(hit->role(), role);
  // This is where the receiver stood; the attacker is still at the origin.
  EXPECT_EQ(hit->position, Vector3(3, 0, 4));
  EXPECT_EQ(hit->totalTime(), 1.0f);
  EXPECT_EQ(hit->name(), "BattleBuffDamage");
  // The points are logged after the damage is taken off, hence 0.
  EXPECT_EQ(log.texts(), (std::vector<std::string>{"damage:20  m_Hp:0"}));
}

TEST_F(RoleDamage, ReviveRestoresTheHitPointsAndTheCollider) {
  auto* box = role->node()->AddComponent<engine::BoxCollider>();
  // Switched off by hand, so that the check below proves that Revive enables it.
  box->SetEnabled(false);
  role->maxHp = 70;
  role->Revive({5, 5, 5});
  EXPECT_EQ(role->hp(), 70);
  EXPECT_TRUE(box->enabled());
  EXPECT_EQ(role->transform()->position(), Vector3(0.0f));
}

}  // namespace
