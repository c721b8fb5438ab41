/*
 * Runs RoleAnim against an animator that holds real states and parameters, then reads back what
 * each call left behind: the "State" number, the triggers, the current state and its progress, or
 * the model's transform. The fixture stores a role template, instantiates it and keeps the role,
 * its driver and the animator on the child below. Frames are advanced only where playback over
 * time matters, so most results are read straight after the call. The last tests use no template:
 * one drives a RoleAnim that has neither model nor animator, the others check static conversions.
 */
#include "Common/ResourceManager.h"
#include "Common/RoleAnim.h"
#include "Common/RoleCtrl.h"
#include "engine/math/Quaternion.h"
#include "game/Common/RoleModelFixture.h"
#include "support/MathExpect.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using engine::Animator;
using engine::Vector2;
using engine::Vector3;

// Holds a newly instantiated role for each test. The pointers are plain and non-owning; they are
// set once in the constructor.
class RoleAnimation : public game_testing::RoleModelTest {
 protected:
  // The template must be stored before it is loaded. The controller it names was already stored by
  // the base constructor, so the animator has its states and parameters from the start.
  RoleAnimation() {
    PutRole("Roles/01/01");
    rc = ResourceManager::LoadRoleTemplate(1).Instantiate();
    anim = rc->roleAnim();
    animator = anim->animator();
  }
  // Looks at layer 0, the only layer in the fixture's controller.
  bool InState(const char* name) { return animator->GetCurrentAnimatorStateInfo(0).IsName(name); }

  RoleCtrl* rc = nullptr;
  RoleAnim* anim = nullptr;
  Animator* animator = nullptr;
};

// The driver sits on the role's root while the animator sits on "Body", so finding it means
// searching below the driver's own node.
TEST_F(RoleAnimation, TheDriverFindsTheModelsAnimatorBelowIt) {
  ASSERT_NE(animator, nullptr);
  EXPECT_EQ(animator->node()->name(), "Body");
  EXPECT_EQ(anim->Model(), rc->Model());
  EXPECT_TRUE(log.texts().empty());
}

// Actions fall into three groups: some write a number to "State", some set the trigger of their
// own name, and some start the state of their own name directly. The controller has no
// transitions, so the first two groups leave "Idle" playing.
TEST_F(RoleAnimation, PlayAnimSetsStateFiresATriggerOrPlaysTheStateOfTheSameName) {
  const char* kNoTrigger = "";
  struct Case {
    ActionType action;
    int state;            // "State" afterwards (0: untouched)
    const char* trigger;  // set afterwards
    const char* playing;  // current state afterwards
  };
  for (const Case& c : {
           Case{ActionType::Idle, 1, kNoTrigger, "Idle"},
           Case{ActionType::Run, 2, kNoTrigger, "Idle"},
           Case{ActionType::Die, 14, kNoTrigger, "Idle"},
           Case{ActionType::Win, 16, kNoTrigger, "Idle"},
           Case{ActionType::Defense, 18, kNoTrigger, "Idle"},
           Case{ActionType::HitBySkill01, 19, kNoTrigger, "Idle"},
           Case{ActionType::Sad, 27, kNoTrigger, "Idle"},
           Case{ActionType::Wound, 28, kNoTrigger, "Idle"},
           Case{ActionType::LightAttack, 0, "LightAttack", "Idle"},
           Case{ActionType::Jump, 0, "Jump", "Idle"},
           Case{ActionType::Hurt, 0, "Hurt", "Idle"},
           Case{ActionType::Leisure, 0, "Leisure", "Idle"},
           // Angry has a state number, yet is played by name and leaves "State" alone.
           Case{ActionType::Angry, 0, kNoTrigger, "Angry"},
           Case{ActionType::HeavyAttack, 0, kNoTrigger, "HeavyAttack"},
       }) {
    // Puts parameters and state back to their defaults, so a row cannot pass on what the row
    // before it left. Without this, LightAttack would still find the 28 written for Wound instead
    // of 0.
    animator->Rebind();
    anim->PlayAnim(c.action);
    const std::string name = ActionTypeName(c.action);
    EXPECT_EQ(anim->_mActionType, c.action) << name;
    EXPECT_EQ(animator->GetInteger("State"), c.state) << name;
    // Goes through all the triggers the controller declares, so firing a wrong or additional one
    // fails too. No row expects "Attack", which therefore has to stay unset throughout.
    for (const char* t : {"LightAttack", "Jump", "Hurt", "Leisure", "Attack"})
      EXPECT_EQ(animator->GetBool(t), std::string(t) == c.trigger) << name << " " << t;
    EXPECT_TRUE(InState(c.playing)) << name;
  }
  EXPECT_TRUE(log.texts().empty());

  // PlayAnim reads the field when it is called, so a changed number counts from the next call on.
  anim->AnimState_Run = 40;  // the numbers are settings
  anim->PlayAnim(ActionType::Run);
  EXPECT_EQ(animator->GetInteger("State"), 40);
}

// Covers the overloads taking an action and a name. The progress is a fraction of the clip, and no
// frame runs in between, so the state is still exactly at its starting point when read.
TEST_F(RoleAnimation, PlayingAtAProgressStartsTheNamedStateThere) {
  anim->PlayAnim(ActionType::Skill01, 0.25f);
  EXPECT_EQ(anim->_mActionType, ActionType::Skill01);
  EXPECT_TRUE(InState("Skill01"));
  EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.25f);
  anim->PlayAnim(std::string("Angry"), 0.5f);
  EXPECT_TRUE(InState("Angry"));
  EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f);
  anim->PlayAnim(std::string());  // an empty name plays nothing
  EXPECT_TRUE(InState("Angry"));
}

TEST_F(RoleAnimation, MoveRunsOnlyForAPositiveSpeed) {
  struct Case {
    float velocity;
    int state;
  };
  for (const Case& c : {Case{0.0f, 1}, Case{-1.0f, 1}, Case{0.01f, 2}, Case{5.0f, 2}}) {
    // A number that neither outcome uses, so a Move that wrote nothing would be noticed.
    animator->SetInteger("State", 99);
    anim->Move(c.velocity);
    EXPECT_EQ(animator->GetInteger("State"), c.state) << c.velocity;
  }
  anim->Move(Vector2(0.0f, 0.0f));
  EXPECT_EQ(animator->GetInteger("State"), 1);
  // A negative component does not count as a negative speed: this vector has length 0.5 and runs.
  anim->Move(Vector2(-0.3f, 0.4f));
  EXPECT_EQ(animator->GetInteger("State"), 2);
}

TEST_F(RoleAnimation, FloatsAreSetOnlyWhenTheControllerDeclaresThem) {
  anim->SetAnimatorFloat("Fat", 0.75f);
  anim->SetFloat("RunSpeed", 0.571f);
  // "Weight" is missing from the fixture's parameter list, so this write has to be dropped without
  // a message.
  anim->SetAnimatorFloat("Weight", 3.0f);
  EXPECT_FLOAT_EQ(animator->GetFloat("Fat"), 0.75f);
  EXPECT_FLOAT_EQ(animator->GetFloat("RunSpeed"), 0.571f);
  EXPECT_TRUE(log.texts().empty());  // an undeclared name is not the animator's error
}

// The frames after the slider call show the freeze. At 0.25 s a frame and a clip of 1 s, three
// frames would carry the state from 0.6 to 1.35 if the speed were not 0.
TEST_F(RoleAnimation, SliderValueFreezesTheCurrentStateAtThatPoint) {
  anim->PlayAnim(ActionType::HeavyAttack);
  world.RunFrames(1);
  anim->PlayerSliderValue(0.6f);
  EXPECT_EQ(anim->speed(), 0.0f);
  world.RunFrames(3);
  EXPECT_TRUE(InState("HeavyAttack"));
  EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.6f);
  anim->Resume();
  EXPECT_EQ(anim->speed(), 1.0f);
}

// The first call sets Idle and reports nothing, so a new driver already counts as being in Idle.
// After that, Run reports "Idle", the repeated Run is silent and Die reports "Run".
TEST_F(RoleAnimation, CurStateReportsTheStateItLeavesOnlyOnAChange) {
  std::vector<std::string> left;
  // The listener refers to a local vector, so it must not be called once this test body has ended.
  anim->onAnimChangeExit = [&](const std::string& s) { left.push_back(s); };
  anim->set_curState(ActionType::Idle);
  EXPECT_TRUE(left.empty());
  anim->set_curState(ActionType::Run);
  anim->set_curState(ActionType::Run);
  anim->set_curState(ActionType::Die);
  EXPECT_EQ(left, (std::vector<std::string>{"Idle", "Run"}));
  EXPECT_EQ(anim->curState(), ActionType::Die);
  anim->onAnimChangeExit = nullptr;
  anim->set_curState(ActionType::Idle);  // no listener is fine
  EXPECT_EQ(anim->curState(), ActionType::Idle);
}

TEST_F(RoleAnimation, FocusToTurnsTheModelAboutTheVerticalOnly) {
  engine::Transform* model = rc->Model()->transform();
  model->SetPosition({1.0f, 0.0f, 1.0f});
  const engine::Quaternion before = model->rotation();
  // With the height ignored, no direction is left to turn to, so the result is zero and the
  // rotation must stay as it was.
  EXPECT_EQ(anim->FocusTo(Vector3(1.0f, 5.0f, 1.0f)), Vector3(0.0f));  // straight above
  EXPECT_TRUE(testing_math::SameRotation(model->rotation(), before));

  // The offset from (1,0,1) is (2,4,0). Dropping the height leaves (2,0,0), which is 90 degrees
  // from the forward axis +z.
  const Vector3 euler = anim->FocusTo(Vector3(3.0f, 4.0f, 1.0f));  // to +x, higher up
  EXPECT_TRUE(testing_math::Near(euler, Vector3(0.0f, 90.0f, 0.0f), 1e-3f));
  EXPECT_TRUE(testing_math::Near(model->forward(), Vector3(1.0f, 0.0f, 0.0f), 1e-5f));
  // The static form accepts a null transform and answers with zero.
  EXPECT_EQ(RoleAnim::FocusTo(nullptr, Vector3(1.0f)), Vector3(0.0f));
}

TEST_F(RoleAnimation, AttachToTransformPlacesTheDriverAndStraightensTheModel) {
  engine::Node* hand = engine::Node::Create("Hand");
  hand->transform()->SetPosition({5.0f, 0.0f, 0.0f});
  // Gives the model a turn of its own, which attaching has to remove so that the model faces the
  // way its driver does.
  rc->Model()->transform()->SetLocalEulerAngles({0.0f, 30.0f, 0.0f});
  // Offset and angles are local to the new parent: the hand at x = 5 plus the offset (0,1,0) puts
  // the driver at (5,1,0).
  anim->AttachToTransform(hand->transform(), {0.0f, 1.0f, 0.0f}, {0.0f, 90.0f, 0.0f});
  EXPECT_EQ(anim->transform()->parent(), hand->transform());
  EXPECT_TRUE(testing_math::Near(anim->transform()->position(), Vector3(5.0f, 1.0f, 0.0f), 1e-5f));
  EXPECT_TRUE(testing_math::Near(anim->transform()->localEulerAngles(), Vector3(0.0f, 90.0f, 0.0f), 1e-3f));
  EXPECT_TRUE(testing_math::SameRotation(rc->Model()->transform()->localRotation(), engine::quat::Identity()));
}

// The node has no child and no animator. Calls that would write to the animator must do nothing
// and log nothing, and speed reads 1 even after Pause.
TEST(RoleAnimWithoutAnimator, EveryCallIsSkippedAndSpeedReadsOne) {
  engine::World world{std::make_unique<engine::SimulatedClock>(0.1)};
  testing_support::LogCapture log;
  engine::Node* n = engine::Node::Create("Model");
  auto* anim = n->AddComponent<RoleAnim>();
  anim->PlayAnim(ActionType::Angry);
  anim->PlayAnim(ActionType::Run);
  anim->SetAnimatorFloat("Fat", 1.0f);
  anim->AnimatorCrossFade("Idle", 0.2f);
  anim->PlayerSliderValue(0.5f);
  anim->Pause();
  EXPECT_EQ(anim->speed(), 1.0f);
  EXPECT_EQ(anim->Model(), nullptr);
  EXPECT_EQ(anim->FocusTo(Vector3(1.0f)), Vector3(0.0f));
  EXPECT_TRUE(log.texts().empty());
}

// The vector's y is forward and its x is right. Results run from 0 upwards instead of turning
// negative, so left is 270 and not -90; a zero vector gives 0.
TEST(RoleAnimHeadings, DirToRotateAngleGrowsClockwiseFromForward) {
  struct Case {
    Vector2 dir;
    float angle;
  };
  for (const Case& c : {Case{{0, 1}, 0}, Case{{1, 0}, 90}, Case{{0, -1}, 180}, Case{{-1, 0}, 270}, Case{{1, 1}, 45},
                        Case{{-1, -1}, 225}, Case{{1, -1}, 135}, Case{{-1, 1}, 315}, Case{{0, 0}, 0}}) {
    const float a = RoleAnim::DirToRotateAngle(c.dir);
    EXPECT_NEAR(a, c.angle, 1e-4f) << c.dir.x << "," << c.dir.y;
  }
  EXPECT_FLOAT_EQ(RoleAnim::AnimatorSpeedToMoveSpeed(1.5f), 3.9f);
}

// A failed lookup returns Idle, which is also a valid action, so the logged message is what tells
// the two apart. Case counts: "heavyattack" is not found.
TEST(RoleAnimNames, StringToMotionTypeNeedsTheExactName) {
  testing_support::LogCapture log;
  EXPECT_EQ(RoleAnim::StringToMotionType("HeavyAttack"), ActionType::HeavyAttack);
  EXPECT_EQ(RoleAnim::StringToMotionType("Wound"), ActionType::Wound);
  EXPECT_TRUE(log.texts().empty());
  EXPECT_EQ(RoleAnim::StringToMotionType("heavyattack"), ActionType::Idle);
  EXPECT_EQ(RoleAnim::StringToMotionType(""), ActionType::Idle);
  EXPECT_EQ(log.texts(), (std::vector<std::string>{"StringToMotionType fail!  value:heavyattack",
                                                   "StringToMotionType fail!  value:"}));
  // A value without a name is written as its number.
  EXPECT_EQ(ActionTypeName(static_cast<ActionType>(99)), "99");
}

}  // namespace
