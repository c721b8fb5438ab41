/*
 * Checks what a role gets when it is instantiated and how its looks change the renderers below it.
 * Tests build a role from a stored template, call the role or its appearance component, and read
 * layers, shaders and colours back from the nodes. The set of renderers a look reaches depends on
 * timing: the first frame caches those on active nodes, while a query before it also includes
 * inactive ones. Tests therefore run a frame, or leave it out, on purpose.
 */
#include "Common/ResourceManager.h"
#include "Common/RoleCtrl.h"
#include "Common/RoleSkin.h"
#include "engine/render/MeshRenderer.h"
#include "game/Common/RoleModelFixture.h"

#include <gtest/gtest.h>

namespace {

using engine::Color;
using engine::Node;
using engine::Renderer;

// Supplies a role whose renderers differ in material and activity, so that a call reaching too
// many or too few of them shows up.
class RoleModels : public game_testing::RoleModelTest {
 protected:
  // Body has two renderer children besides its own: "Spots" (with a shadow colour) and an inactive "Ghost".
  RoleCtrl* MakeRole(const std::string& rootComponents = "") {
    // The alpha of 0.5 and the uneven colour parts let a test see which component of the shadow
    // colour was changed.
    Put("Mats/Shadowed.mat", R"({"colors":{"_ShadowColor":[0.2,0.3,0.4,0.5]}})");
    PutRole("Roles/01/01", rootComponents,
            R"({"name":"Spots","components":[{"type":"MeshRenderer","materials":["Mats/Shadowed"]}]},
               {"name":"Ghost","active":false,"components":[{"type":"MeshRenderer"}]})");
    return ResourceManager::LoadRoleTemplate(1).Instantiate();
  }
  // The path starts below the role's root and must name an existing node, since the result of Find
  // is used at once.
  static Renderer* RendererOf(RoleCtrl* rc, const char* path) {
    return rc->node()->Find(path)->GetComponent<Renderer>();
  }
};

TEST_F(RoleModels, CreationAddsTheDriverAndSkinSwitcherOnceAndScalesTheModel) {
  // The number 7 marks the authored component. Had creation added its own or replaced this one,
  // the count or the number would differ.
  RoleCtrl* rc = MakeRole(R"({"type":"RoleSkin","RoleId":7})");
  ASSERT_NE(rc->roleAnim(), nullptr);
  ASSERT_NE(rc->roleAppearence(), nullptr);
  EXPECT_EQ(rc->node()->GetComponents<RoleSkin>().size(), 1u);  // the authored one is kept
  EXPECT_EQ(static_cast<RoleSkin*>(rc->roleAppearence())->RoleId, 7);
  EXPECT_EQ(rc->roleAnim()->node(), rc->node());
  EXPECT_EQ(rc->Model()->name(), "Body");

  // This template has no children, so it shows the scale applied to the root itself and a role
  // without a model.
  Put("Roles/02/02.prefab", R"({"name":"Big","components":[{"type":"RoleCtrl","defaultScale":2.5}]})");
  RoleCtrl* big = ResourceManager::LoadRoleTemplate(2).Instantiate();
  EXPECT_EQ(big->transform()->localScale(), engine::Vector3(2.5f));
  EXPECT_EQ(big->Model(), nullptr);  // nothing below it
  EXPECT_NE(big->transformAnim(), nullptr);
  // Asking twice must return the same component, not add a second one.
  EXPECT_EQ(big->transformAnim(), big->transformAnim());
}

TEST_F(RoleModels, SetLayerReachesActiveNodesOnly) {
  RoleCtrl* rc = MakeRole();
  rc->SetLayer(9);
  EXPECT_EQ(rc->node()->layer(), 9);
  EXPECT_EQ(rc->node()->Find("Body/Spots")->layer(), 9);
  // The inactive node keeps layer 0, so a part that is switched on later does not have the role's
  // layer by itself.
  EXPECT_EQ(rc->node()->Find("Body/Ghost")->layer(), 0);
}

TEST_F(RoleModels, TheMenuAndBattleLooksSetShaderAndShadow) {
  RoleCtrl* rc = MakeRole();
  RoleAppearenceBase* look = rc->roleAppearence();
  world.Frame();  // the first frame caches the renderers of active nodes

  look->OnRoleShowStatus();
  for (const char* path : {"Body", "Body/Spots"}) {
    auto mat = RendererOf(rc, path)->material();
    EXPECT_EQ(mat->shaderName(), "Custom/DiffuseVertCutoutShadow") << path;
    EXPECT_EQ(mat->GetColor("_ShadowColor"), look->roleShowShadowColor) << path;
    EXPECT_EQ(mat->GetFloat("_InnerGrowBright"), 2.0f);
    EXPECT_EQ(mat->GetFloat("_InnerGrowPow"), 2.0f);
    EXPECT_EQ(mat->GetFloat("_Bright"), 1.0f);
  }
  // "Ghost" was inactive when the cache was filled, so the look passed it by and it still has no
  // material.
  EXPECT_FALSE(RendererOf(rc, "Body/Ghost")->sharedMaterial());

  look->OnBattleHiddenStatus();
  EXPECT_EQ(RendererOf(rc, "Body")->material()->shaderName(), "Custom/LambertVertHiddenShadow");
  EXPECT_EQ(RendererOf(rc, "Body")->material()->color(), Color(1, 1, 1, 1));
  // This look both switches the renderer's node off and clears its colour, so the next look has to
  // undo the deactivation as well.
  look->OnBattleInvisiableStatus();
  EXPECT_FALSE(rc->node()->Find("Body/Spots")->activeSelf());
  EXPECT_EQ(RendererOf(rc, "Body/Spots")->material()->color(), Color(0, 0, 0, 0));
  look->OnBattleNormalStatus();  // brings them back with the battle shadow
  EXPECT_TRUE(rc->node()->Find("Body/Spots")->activeSelf());
  EXPECT_EQ(RendererOf(rc, "Body/Spots")->material()->shaderName(), "Custom/DiffuseVertCutoutShadow");
  EXPECT_EQ(RendererOf(rc, "Body/Spots")->material()->GetColor("_ShadowColor"), look->m_BattleShadowColor);
}

// Only the alpha is replaced, going from 0.5 to 0.1, while the red, green and blue of the authored
// shadow colour stay. No frame is run here, so the cache is not yet filled.
TEST_F(RoleModels, ShadowAlphaChangesOnlyMaterialsThatHaveAShadowColour) {
  RoleCtrl* rc = MakeRole();
  rc->roleAppearence()->SetShadowAlpha(0.1f);
  EXPECT_EQ(RendererOf(rc, "Body/Spots")->material()->GetColor("_ShadowColor"), Color(0.2f, 0.3f, 0.4f, 0.1f));
  EXPECT_FALSE(RendererOf(rc, "Body")->sharedMaterial());  // no material: not given one
  EXPECT_FALSE(RendererOf(rc, "Body/Ghost")->sharedMaterial());
  EXPECT_EQ(rc->roleAppearence()->renders().size(), 3u);  // before the first frame: inactive ones too
}

// A skin switcher without a RoleCtrl beside it ignores the battle look, yet the menu look still
// works and gives the bare renderer a material.
TEST_F(RoleModels, TheBattleLookNeedsAModelController) {
  engine::Node* loose = engine::Node::Create("Loose");
  engine::Node* body = engine::Node::Create("Body", loose);
  auto* r = body->AddComponent<engine::MeshRenderer>();
  auto* skin = loose->AddComponent<RoleSkin>();
  skin->OnBattleNormalStatus();
  EXPECT_FALSE(r->sharedMaterial());
  skin->OnRoleShowStatus();
  EXPECT_EQ(r->sharedMaterial()->shaderName(), "Custom/DiffuseVertCutoutShadow");
}

}  // namespace
