/*
 * Follows a skin from its table row to the model on screen. Tests store a table of rows and a role
 * template, then InitSkin or Init looks up the role and skin index, swaps the model and applies
 * material, texture and animator override. The results are read from the new model's renderers and
 * from the log, whose exact messages and order are part of what is checked. A replaced model
 * leaves the role only when a frame runs, so child counts are read after one. The last test parses
 * table text directly, without a role.
 */
#include "Common/ResourceManager.h"
#include "Common/RoleCtrl.h"
#include "Common/RoleSkin.h"
#include "Common/SkinConfigData.h"
#include "engine/anim/AnimatorOverrideController.h"
#include "engine/render/Texture.h"
#include "game/Common/RoleModelFixture.h"

#include <gtest/gtest.h>

namespace {

using engine::Node;
using engine::Renderer;

// Stores one complete skin, "Red", and lets each test write the table that points to it.
class RoleSkins : public game_testing::RoleModelTest {
 protected:
  RoleSkins() {
    // The skin model has two active renderers and the inactive "Hat", none with a material, so a
    // material found later was put there by the code under test.
    Put("Roles/01/Skins/Red.prefab",
        R"({"name":"RedModel","components":[{"type":"Animator","controller":"Anim/TestRole"}],
      "children":[{"name":"Head","components":[{"type":"MeshRenderer"}]},{"name":"Tail","components":[{"type":"MeshRenderer"}]},
                  {"name":"Hat","active":false,"components":[{"type":"MeshRenderer"}]}]})");
    Put("Roles/01/Skins/Red.mat", R"({"shader":"Custom/DiffuseVertCutoutShadow","colors":{"_Color":[1,0,0,1]}})");
    Put("Roles/01/Skins/Blue.mat", R"({"colors":{"_Color":[0,0,1,1]}})");
    Put("Roles/01/Skins/RedAnim.overridecontroller", R"({"controller":"Anim/TestRole","clips":{}})");
    // The picture goes straight to the directory instead of through Put, so the store has to index
    // its files again before the texture can be found.
    engine::Texture2D(2, 2).EncodeToPNG(dir.path() / "Roles/01/Skins/RedTex.png");
    engine::resources::Store().Reindex();
  }
  void PutTable(const std::string& rows) { Put("Data/SkinProvidersData.json", R"({"dataList":[)" + rows + "]}"); }
  // Builds one table row as JSON. Texture and override are the same for every row; without a
  // material argument the path is left empty. The texts are inserted unescaped, so they must not
  // contain quotes or backslashes.
  static std::string Row(int role, int skin, const std::string& model, const std::string& material = "") {
    return R"({"roleId":)" + std::to_string(role) + R"(,"skinIndex":)" + std::to_string(skin) +
           R"(,"skinModelPath":")" + model + R"(","materialPath":")" + material +
           R"(","texPath":"Roles/01/Skins/RedTex.png","animControllerPath":"Roles/01/Skins/RedAnim"})";
  }
  // The table is not needed at this point: it is read when a skin is asked for, so a test may
  // store it before or after.
  RoleCtrl* MakeRole(const std::string& rootComponents = "") {
    PutRole("Roles/01/01", rootComponents);
    return ResourceManager::LoadRoleTemplate(1).Instantiate();
  }
  // Returns null for a renderer that has no material, which the tests use to show that it was left
  // alone.
  static std::shared_ptr<engine::Material> MaterialOf(Node* model, const char* child) {
    return model->Find(child)->GetComponent<Renderer>()->sharedMaterial();
  }
};

TEST_F(RoleSkins, TheFirstRowForTheRoleAndSkinIsShownWithItsMaterialTextureAndOverride) {
  // The first row has the right skin but another role, and the last two both match role 1, skin 0.
  // Only the middle one may win: the last would keep the model name "Body" and bring a blue
  // material.
  PutTable(Row(2, 0, "Roles/01/01") + "," + Row(1, 0, "Roles/01/Skins/Red", "Roles/01/Skins/Red.mat") + "," +
           Row(1, 0, "Roles/01/01", "Roles/01/Skins/Blue"));
  RoleCtrl* rc = MakeRole();
  Node* authored = rc->Model();
  ASSERT_EQ(authored->name(), "Body");

  rc->InitSkin(0);
  auto* skin = static_cast<RoleSkin*>(rc->roleAppearence());
  Node* model = rc->Model();
  ASSERT_EQ(model->name(), "RedModel");
  // The new model is the first child at once, even though the old one is removed only with the
  // next frame.
  EXPECT_EQ(rc->node()->GetChild(0), model);
  EXPECT_EQ(model->transform()->localPosition(), engine::Vector3(0.0f));
  EXPECT_EQ(skin->curSkinIndex(), 0);
  // InitSkin is given just the index; the role number matches the m_RoleId in the template.
  EXPECT_EQ(skin->RoleId, 1);

  engine::Animator* animator = model->GetComponent<engine::Animator>();
  // The driver must let go of the old model's animator and use the new one, or later animation
  // calls would go to a model about to disappear.
  EXPECT_EQ(rc->roleAnim()->animator(), animator);
  EXPECT_EQ(animator->controller(),
            ResourceManager::Load<engine::AnimatorOverrideController>("Roles/01/Skins/RedAnim"));

  // The table names the texture with its extension and this call without it; both must lead to the
  // same loaded object.
  auto tex = ResourceManager::Load<engine::Texture2D>("Roles/01/Skins/RedTex");
  for (const char* child : {"Head", "Tail"}) {
    auto mat = MaterialOf(model, child);
    ASSERT_TRUE(mat) << child;
    EXPECT_EQ(mat->color(), engine::Color(1, 0, 0, 1)) << child;
    EXPECT_EQ(mat->mainTexture(), tex) << child;
  }
  EXPECT_NE(MaterialOf(model, "Head"), MaterialOf(model, "Tail"));  // each renderer its own instance
  EXPECT_FALSE(MaterialOf(model, "Hat"));                           // inactive: left alone
  EXPECT_EQ(log.texts(), (std::vector<std::string>{"Init _skinIndex:0"}));

  world.Frame();
  EXPECT_EQ(rc->node()->childCount(), 1);  // the authored model is gone
}

// The end callback runs once per faded renderer, not once per fade, so a caller that wants a
// single signal has to count.
TEST_F(RoleSkins, FadingOutTweensEveryShownRendererAndEndsOncePerRenderer) {
  PutTable(Row(1, 0, "Roles/01/Skins/Red", "Roles/01/Skins/Red"));
  RoleCtrl* rc = MakeRole();
  rc->InitSkin(0);
  auto* skin = static_cast<RoleSkin*>(rc->roleAppearence());
  int ended = 0;
  skin->OnFadeOutAnim([&] { ++ended; }, 0.5f);
  // Four frames of 0.25 s make 1 s, well past the fade of 0.5 s.
  world.RunFrames(4);
  EXPECT_EQ(ended, 2);  // Head and Tail; the inactive Hat is not shown
  for (const char* child : {"Head", "Tail"}) {
    auto mat = MaterialOf(rc->Model(), child);
    EXPECT_NEAR(mat->color().a, 0.0f, 1e-4f) << child;
    EXPECT_EQ(mat->shaderName(), "Custom/DiffuseVertCutoutShadow") << child;  // the menu look first
  }
  skin->SetSkinVisisable();
  // Showing the skin again sets plain opaque white; it does not bring back the red of the skin's
  // material.
  EXPECT_EQ(MaterialOf(rc->Model(), "Head")->color(), engine::Color(1, 1, 1, 1));
}

// The frame before InitSkin fills the cache with the authored model's renderers. After the swap
// and another frame, the cache must hold the new model's instead, or the battle look would change
// renderers that are gone.
TEST_F(RoleSkins, ASkinShownAfterTheFirstFrameIsWhatTheBattleLooksChange) {
  PutTable(Row(1, 0, "Roles/01/Skins/Red"));
  RoleCtrl* rc = MakeRole();
  world.Frame();  // the authored model's renderers are cached
  rc->InitSkin(0);
  world.Frame();
  rc->roleAppearence()->OnBattleHiddenStatus();
  ASSERT_TRUE(MaterialOf(rc->Model(), "Head"));
  EXPECT_EQ(MaterialOf(rc->Model(), "Head")->shaderName(), "Custom/LambertVertHiddenShadow");
  EXPECT_EQ(rc->roleAppearence()->renders().size(), 2u);  // Head and Tail: the inactive Hat is not cached
}

// A pair without a row leaves the authored model in place. Init returns null, and each of the two
// requests logs its own message.
TEST_F(RoleSkins, APairNotInTheTableKeepsTheAuthoredModelAndItsAnimator) {
  PutTable(Row(1, 0, "Roles/01/Skins/Red"));
  RoleCtrl* rc = MakeRole();
  EXPECT_EQ(rc->roleAppearence()->Init(1, 3), nullptr);
  rc->InitSkin(3);
  EXPECT_EQ(log.texts(), (std::vector<std::string>{"skinprovider null role:1  skinindex:3",
                                                   "skinprovider null role:1  skinindex:3"}));
  EXPECT_EQ(rc->Model()->name(), "Body");
  // The requested index is stored even though no row matched, so it does not prove that a skin is
  // shown.
  EXPECT_EQ(static_cast<RoleSkin*>(rc->roleAppearence())->curSkinIndex(), 3);
  engine::Animator* animator = rc->roleAnim()->animator();  // found again below the driver
  ASSERT_NE(animator, nullptr);
  EXPECT_EQ(animator->node()->name(), "Body");
}

TEST_F(RoleSkins, NamedRenderersAloneGetTheMaterialAndAMissingNameIsSkipped) {
  PutTable(Row(1, 0, "Roles/01/Skins/Red", "Roles/01/Skins/Red"));
  // With a list of names, the material goes only to the renderers listed. "Tail" exists and gets
  // it, "Head" is not listed and stays bare, and "Wing" matches nothing and causes no message.
  RoleCtrl* rc = MakeRole(R"({"type":"RoleSkin","m_ToSetMatRenderers":["Tail","Wing"]})");
  rc->InitSkin(0);
  Node* model = rc->Model();
  ASSERT_EQ(model->name(), "RedModel");
  ASSERT_TRUE(MaterialOf(model, "Tail"));
  EXPECT_EQ(MaterialOf(model, "Tail")->color(), engine::Color(1, 0, 0, 1));
  EXPECT_FALSE(MaterialOf(model, "Head"));
  EXPECT_EQ(log.texts(), (std::vector<std::string>{"Init _skinIndex:0"}));
}

// Unlike a missing row, a row whose model cannot be loaded still costs the role its authored
// model: after the frame no child is left and Model returns null.
TEST_F(RoleSkins, AModelPathThatLoadsNothingLeavesNoSkinModel) {
  PutTable(Row(1, 1, "Roles/01/Skins/Nothing"));
  RoleCtrl* rc = MakeRole();
  EXPECT_EQ(rc->roleAppearence()->Init(1, 1), nullptr);
  EXPECT_EQ(log.texts(), (std::vector<std::string>{"Init _skinIndex:1", "Load failed  filePath: Roles/01/Skins/Nothing",
                                                   "model == null path:Roles/01/Skins/Nothing", "model == null"}));
  world.Frame();
  EXPECT_EQ(rc->node()->childCount(), 0);
  EXPECT_EQ(rc->Model(), nullptr);
}

// A failed read is not remembered. The second InitSkin reads again and meets the broken text
// stored in between, so its error differs from the first.
TEST_F(RoleSkins, AnUnreadableTableIsReportedAndActsAsEmpty) {
  RoleCtrl* rc = MakeRole();
  rc->InitSkin(0);  // no table at all
  Put("Data/SkinProvidersData.json", "{\"dataList\": [");
  rc->InitSkin(0);
  EXPECT_EQ(log.texts(),
            (std::vector<std::string>{"read Error:no text resource Data/SkinProvidersData",
                                      "skinprovider null role:1  skinindex:0", "read Error:is not valid JSON",
                                      "skinprovider null role:1  skinindex:0"}));
  EXPECT_EQ(rc->Model()->name(), "Body");
}

TEST(SkinTable, ReadsRowsInOrderAndRefusesAnotherShape) {
  std::string error;
  // Keys may come in any order, an unknown key such as "extra" is ignored, and paths left out
  // become empty.
  auto table = SkinConfigDataCollection::Parse(
      R"({"dataList":[{"roleId":1,"skinIndex":2,"skinModelPath":"Roles/01/Skins/Red","materialPath":"m",
          "texPath":"t","animControllerPath":"a"},{"skinIndex":0,"roleId":1}],"extra":true})",
      error);
  ASSERT_TRUE(table) << error;
  ASSERT_EQ(table->dataList.size(), 2u);
  EXPECT_EQ(table->dataList[0].ToString(), "roleId:1  skinIndex:2  skinModelPath:Roles/01/Skins/Red");
  EXPECT_EQ(table->dataList[0].animControllerPath, "a");
  EXPECT_EQ(table->dataList[1].skinModelPath, "");  // left out: nothing to load
  // Find returns a pointer into the table's own list, so it is usable only while the table lives
  // and the list is unchanged.
  EXPECT_EQ(table->Find(1, 0), &table->dataList[1]);
  // The first row is role 1, skin 2, so this would succeed if the two arguments were mixed up.
  EXPECT_EQ(table->Find(2, 1), nullptr);
  // An empty list is a valid table, not an error.
  EXPECT_TRUE(SkinConfigDataCollection::Parse(R"({"dataList":[]})", error)->dataList.empty());

  struct Case {
    const char* text;
    const char* error;
  };
  // One bad row refuses the whole table, even when the rows before it are fine. The message gives
  // the zero-based row, so a fault in the second row reads dataList[1]. A number such as 1e12 is
  // refused because it does not fit an int.
  for (const Case& c : {
           Case{"", "is not valid JSON"},
           Case{"[]", "expected an object with the array \"dataList\""},
           Case{R"({"dataList":{}})", "expected an object with the array \"dataList\""},
           Case{R"({"dataList":[7]})", "dataList[0]: not an object"},
           Case{R"({"dataList":[{"roleId":1,"skinIndex":0},{"roleId":"1","skinIndex":0}]})",
                "dataList[1]: \"roleId\" is not an int"},
           Case{R"({"dataList":[{"roleId":1,"skinIndex":1e12}]})", "dataList[0]: \"skinIndex\" is not an int"},
           Case{R"({"dataList":[{"roleId":1,"skinIndex":0,"texPath":5}]})", "dataList[0]: \"texPath\" is not a string"},
       }) {
    // Emptied for each case, so a message left by the previous one cannot pass for the expected
    // text.
    error.clear();
    EXPECT_FALSE(SkinConfigDataCollection::Parse(c.text, error)) << c.text;
    EXPECT_EQ(error, c.error) << c.text;
  }
}

}  // namespace
