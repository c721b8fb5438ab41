// The authored pet, role 1, against what the game asks of a role model: its template, the animator
// parameters and states the action types drive, the fat blend shapes, the clip events at the
// game's hit point, and every skin of the skin table.
#include "Common/ResourceManager.h"
#include "Common/RoleAnim.h"
#include "Common/RoleCtrl.h"
#include "Common/RoleSkin.h"
#include "engine/core/World.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <set>
#include <string>
#include <vector>

namespace {

using engine::AnimatorControllerParameterType;

// Loads the real template of role 1 afresh for each test. The constructor only stores the result,
// so a test must assert that pet or animator() is not null before using the other helpers.
class PetModel : public ::testing::Test {
 protected:
  PetModel() { pet = ResourceManager::LoadRoleTemplate(1).Instantiate(); }

  // Null when the pet or its RoleAnim is missing, so asserting on this covers both. InState
  // dereferences the result without a check.
  engine::Animator* animator() { return pet && pet->roleAnim() ? pet->roleAnim()->animator() : nullptr; }
  bool InState(const std::string& name) { return animator()->GetCurrentAnimatorStateInfo(0).IsName(name); }
  // Frames of 1/60 s until the animator is in the state (false after `seconds`).
  bool Reaches(const std::string& state, float seconds = 0.5f) {
    // The default 0.5 s allows 30 frames. A frame runs before the state is looked at, so even a
    // state already active costs one frame.
    for (int i = 0; i < int(seconds * 60); ++i) {
      world.Frame();
      if (InState(state)) return true;
    }
    return false;
  }
  // Null both when no child has the name and when that child carries no renderer. The search
  // starts at the pet, which must exist.
  engine::Renderer* RendererOf(const std::string& name) {
    engine::Transform* t = RoleSkin::FindInChild(pet->transform(), name);
    return t ? t->node()->GetComponent<engine::Renderer>() : nullptr;
  }

  // Declared first so that it already captures while the world and the pet are being built.
  testing_support::LogCapture log;
  engine::World world{std::make_unique<engine::SimulatedClock>(1.0 / 60.0)};
  RoleCtrl* pet = nullptr;
};

TEST_F(PetModel, TemplateCarriesTheRoleAndAnAnimatorWithEveryParameterTheGameSets) {
  ASSERT_NE(pet, nullptr);
  EXPECT_EQ(pet->roleId(), 1);
  ASSERT_NE(animator(), nullptr);
  EXPECT_EQ(animator()->node()->parent(), pet->node()) << "the animator sits on the model, the template's first child";
  const std::pair<const char*, AnimatorControllerParameterType> parameters[] = {
      {"State", AnimatorControllerParameterType::Int},     {"RunSpeed", AnimatorControllerParameterType::Float},
      {"Fat", AnimatorControllerParameterType::Float},     {"Attack", AnimatorControllerParameterType::Trigger},
      {"Hurt", AnimatorControllerParameterType::Trigger},  {"LightAttack", AnimatorControllerParameterType::Trigger},
      {"Jump", AnimatorControllerParameterType::Trigger},  {"Leisure", AnimatorControllerParameterType::Trigger},
      {"Throw", AnimatorControllerParameterType::Trigger}, {"ByHitSkill", AnimatorControllerParameterType::Int}};
  const auto& declared = animator()->parameters();
  // Only a missing or wrongly typed parameter fails; the controller may declare more than these.
  for (const auto& [name, type] : parameters) {
    auto it = std::find_if(declared.begin(), declared.end(), [&](const auto& p) { return p.name == name; });
    ASSERT_NE(it, declared.end()) << name;
    EXPECT_EQ(it->type, type) << name;
  }
  // The streamed message is evaluated only when the check fails, that is when the list has an
  // entry, so front() is not reached on an empty list.
  EXPECT_TRUE(log.texts().empty()) << log.texts().front();
}

TEST_F(PetModel, BodyFattensThroughTwoBlendShapesThatGrowIt) {
  ASSERT_NE(pet, nullptr);
  // The cast gives null for a renderer that is not skinned, which could have no blend shapes.
  auto* body = dynamic_cast<engine::SkinnedMeshRenderer*>(RendererOf("Body"));
  ASSERT_NE(body, nullptr);
  ASSERT_EQ(body->blendShapeCount(), 2);
  // Blends the vertices again on every call, so each measurement sees the weights set just before
  // it.
  auto width = [&] { return body->BlendedVertices().bounds.size().x; };
  const float slim = width();
  body->SetBlendShapeWeight(0, 100);
  const float fat = width();
  // Shape 0 stays at 100, so this one adds to it. With a slim width of 1, the first must exceed
  // 1.15 and both together 1.265.
  body->SetBlendShapeWeight(1, 100);
  const float fatter = width();
  EXPECT_GT(fat, slim * 1.15f);
  EXPECT_GT(fatter, fat * 1.1f);
  EXPECT_NEAR(body->BlendedVertices().bounds.min().y, 0.0f, 0.01f) << "it stays on the ground";
}

// One row of the action table. The name also becomes part of the generated test's name, so it must
// be unique and made of letters, digits or underscores.
struct ActionCase {
  const char* name;
  std::function<void(RoleAnim&)> play;
  const char* state;
  bool backToIdle;  // a one-shot action that returns to idle by itself
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name instead of its raw
// bytes.
void PrintTo(const ActionCase& c, std::ostream* os) { *os << c.name; }

class PetActions : public PetModel, public ::testing::WithParamInterface<ActionCase> {};

TEST_P(PetActions, ReachTheirStateWithoutAnError) {
  const ActionCase& c = GetParam();
  ASSERT_NE(animator(), nullptr);
  world.Frame();
  c.play(*pet->roleAnim());
  EXPECT_TRUE(Reaches(c.state)) << c.name;
  // Allows 180 frames for the clip to play out. No further action is sent, so reaching Idle is the
  // animator's own doing.
  if (c.backToIdle) {
    EXPECT_TRUE(Reaches("Idle", 3.0f)) << c.name << " stays in " << c.state;
  }
  EXPECT_TRUE(log.texts().empty()) << log.texts().front();
}

// Goes through PlayAnim, whereas the next two helpers set animator parameters directly. The action
// is captured by value because the stored function runs long after this call has returned.
ActionCase Play(const char* name, ActionType action, const char* state, bool backToIdle = false) {
  return {name, [action](RoleAnim& a) { a.PlayAnim(action); }, state, backToIdle};
}
ActionCase SetState(const char* name, int value, const char* state) {
  return {name, [value](RoleAnim& a) { a.SetAnimatorInteger("State", value); }, state, false};
}
// Captures the pointer and not the characters, so the trigger name must outlive the test table, as
// a string literal does. Every trigger case is expected to return to idle.
ActionCase Trigger(const char* name, const char* trigger, const char* state) {
  return {name, [trigger](RoleAnim& a) { a.SetAnimatorTrigger(trigger); }, state, true};
}

// Several cases may share a state: both State 8 and the Throw trigger are expected to arrive in
// Jump.
INSTANTIATE_TEST_SUITE_P(
    Table, PetActions,
    ::testing::Values(Play("Run", ActionType::Run, "Run"), Play("Die", ActionType::Die, "Die"),
                      Play("Win", ActionType::Win, "Win"), Play("Defense", ActionType::Defense, "Defense"),
                      Play("HitBySkill01", ActionType::HitBySkill01, "HitBySkill01"),
                      Play("Sad", ActionType::Sad, "Sad"), Play("Wound", ActionType::Wound, "Wound"),
                      Play("LightAttack", ActionType::LightAttack, "LightAttack", true),
                      Play("Jump", ActionType::Jump, "Jump", true), Play("Hurt", ActionType::Hurt, "Hurt", true),
                      Play("Leisure", ActionType::Leisure, "Leisure", true),
                      Play("HeavyAttack", ActionType::HeavyAttack, "HeavyAttack", true),
                      Play("Angry", ActionType::Angry, "Angry", true), Play("Dizzy", ActionType::Dizzy, "Dizzy", true),
                      SetState("DieState", 5, "Die"), SetState("WinState", 6, "Win"), SetState("WinPrepare", 8, "Jump"),
                      SetState("Fever", 9, "Fever"), Trigger("AttackTrigger", "Attack", "HeavyAttack"),
                      Trigger("ThrowTrigger", "Throw", "Jump")),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PetModel, RunCycleFollowsRunSpeedAndFeverEndsBackInIdle) {
  ASSERT_NE(animator(), nullptr);
  pet->roleAnim()->PlayAnim(ActionType::Run);
  // The state's speed is read from this parameter, so the 0.5 must show up in the state info once
  // Run is active.
  pet->roleAnim()->SetAnimatorFloat("RunSpeed", 0.5f);
  ASSERT_TRUE(Reaches("Run"));
  EXPECT_FLOAT_EQ(animator()->GetCurrentAnimatorStateInfo(0).speed, 0.5f);

  pet->roleAnim()->SetAnimatorInteger("State", 9);
  ASSERT_TRUE(Reaches("Fever"));
  // Fever is left on request here, and the way back has to fit into the default half second.
  pet->roleAnim()->Idle();
  EXPECT_TRUE(Reaches("Idle"));
}

// The attack states resolve their hit 0.28 s in; the clips land their blow at that moment.
TEST_F(PetModel, AttackClipsLandTheirBlowAtTheHitPoint) {
  ASSERT_NE(animator(), nullptr);
  struct Hit {
    std::string argument;
    double at;
  };
  std::vector<Hit> hits;
  double start = 0;
  // Registered once for both attacks. The handler captures hits and start by reference, so it sees
  // them reset on each round.
  animator()->RegisterMessage("OnAttackHit", [&](const std::string& a) {
    hits.push_back({a, world.time().time - start});
  });
  for (const auto& [action, argument] :
       {std::pair{ActionType::LightAttack, "light"}, {ActionType::HeavyAttack, "heavy"}}) {
    hits.clear();
    world.Frame();
    pet->roleAnim()->PlayAnim(action);
    // Taken before any frame runs, so the time measured for the hit begins with the action itself.
    start = world.time().time;
    // A full second is well past the expected hit, so a clip that fires its event twice would also
    // be noticed.
    world.RunFrames(60);
    ASSERT_EQ(hits.size(), 1u) << argument;
    EXPECT_EQ(hits[0].argument, argument);
    // The tolerance is three frames at 60 a second: a hit from 0.23 s to 0.33 s passes.
    EXPECT_NEAR(hits[0].at, 0.28, 0.05) << argument;
  }
}

TEST_F(PetModel, EverySkinOfTheTableShowsItsOwnFurAndKeepsTheEyes) {
  ASSERT_NE(pet, nullptr);
  const SkinConfigDataCollection table = RoleSkin::SkinConfigsDataCollection();
  std::set<std::string> textures;
  for (const auto& row : table.dataList) {
    // The table covers all roles, and rows of other roles do not apply to this pet.
    if (row.roleId != 1) continue;
    SCOPED_TRACE(row.skinIndex);
    pet->InitSkin(row.skinIndex);
    world.Frame();
    // The animator and renderers are looked up again for each skin instead of being kept, since
    // switching skins can replace the model that carries them.
    ASSERT_NE(animator(), nullptr);
    EXPECT_TRUE(animator()->controller());
    for (const char* part : {"Body", "Head", "EarL", "Tail", "PawR"}) {
      engine::Renderer* r = RendererOf(part);
      ASSERT_NE(r, nullptr) << part;
      EXPECT_EQ(r->material()->GetTexturePath("_MainTex"), row.texPath) << part;
    }
    EXPECT_EQ(RendererOf("EyeL")->material()->GetTexturePath("_MainTex"), "") << "the eyes keep their own material";
    textures.insert(row.texPath);
  }
  // A set counts rows that share a texture once, so at least three different furs are needed. This
  // also fails when the table has no row for the pet, in which case the loop would have checked
  // nothing.
  EXPECT_GE(textures.size(), 3u);
  for (const std::string& line : log.texts())
    EXPECT_TRUE(line.starts_with("Init _skinIndex:")) << line;  // the one error-level entry each switch writes
}

}  // namespace
