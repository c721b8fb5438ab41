/*
 * Drives the model viewer through its UI component, from opening it to reading its picture back
 * off the screen. The fixture writes a role, a skin and a viewer scene into the temporary store,
 * then calls Init, so each test begins with a role already on show. Input goes in through the UI
 * component's pointer methods, and results are read from the viewer, its role and that role's
 * animator. Time is simulated at 0.05 s a frame, so every duration here is a frame count: 0.2 s is
 * four frames.
 */
#include "Common/ModelShowScene.h"
#include "Common/ResourceManager.h"
#include "Common/RoleCtrl.h"
#include "Common/RolePerformance.h"
#include "Common/RolePerformanceUI.h"
#include "engine/core/Screen.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RawImage.h"
#include "game/Common/RoleModelFixture.h"
#include "support/MathExpect.h"

#include <gtest/gtest.h>

namespace {

using engine::PointerEventData;
using engine::Vector2;
using engine::Vector3;

class ModelViewer : public game_testing::RoleModelTest {
 protected:
  ModelViewer() : RoleModelTest(0.05) {
    PutRole("Roles/01/01");
    // The animator sits on the skin's root and names the fixture's controller itself, so a test
    // can tell whether loading the skin kept it.
    Put("Roles/01/Skins/Plain.prefab",
        R"({"name":"Plain","components":[{"type":"Animator","controller":"Anim/TestRole"},{"type":"MeshRenderer"}]})");
    // Matches the Init(1, 0, ...) calls below: role 1 with skin 0 resolves to the Plain template.
    Put("Data/SkinProvidersData.json",
        R"({"dataList":[{"roleId":1,"skinIndex":0,"skinModelPath":"Roles/01/Skins/Plain"}]})");
    Put("Scene/Viewer.prefab", R"({"name":"Viewer","components":[{"type":"ModelShowScene","modelsParent":"Models"}],
      "children":[{"name":"Models"},{"name":"Cam","components":[{"type":"Camera"}]}]})");
    ui = world.CreateUINode("RawImage")->AddComponent<RolePerformanceUI>();
    raw = ui->node()->AddComponent<engine::RawImage>();
    // Must be set before Init, which builds the viewer from this template.
    ui->modelShowScenePref = engine::resources::Load<engine::Template>("Scene/Viewer");
    ui->Init(1, 0, Vector3(100.0f, 0.0f, 0.0f));
    viewer = ui->modelShowScene();
  }
  // The y coordinate is fixed, so two events can differ only by a horizontal move.
  PointerEventData At(float x, int pointer = 0) {
    PointerEventData e;
    e.pointerId = pointer;
    e.position = Vector2(x, 500.0f);
    return e;
  }
  // The test controller has no transitions, so HeavyAttack is current only when something played
  // it directly.
  bool ShowAnimPlayed() {
    return viewer->role()->roleAnim()->animator()->GetCurrentAnimatorStateInfo(0).IsName("HeavyAttack");
  }

  RolePerformanceUI* ui = nullptr;
  engine::RawImage* raw = nullptr;
  ModelShowScene* viewer = nullptr;
};

TEST_F(ModelViewer, InitBuildsOneViewerThatDrawsTheRoleIntoTheImagesTexture) {
  ASSERT_NE(viewer, nullptr);
  EXPECT_TRUE(testing_math::Near(viewer->transform()->position(), Vector3(100.0f, 0.0f, 0.0f)));
  ASSERT_NE(viewer->role(), nullptr);
  EXPECT_EQ(viewer->role()->node()->parent(), viewer->modelsParent->node());
  ASSERT_NE(viewer->role()->node()->GetComponent<RolePerformance>(), nullptr);
  ASSERT_TRUE(viewer->m_Camera);
  EXPECT_EQ(viewer->m_Camera->targetTexture, viewer->renderTex());
  EXPECT_EQ(raw->renderTexture(), viewer->renderTex());
  EXPECT_EQ(viewer->renderTex()->width(), engine::Screen::width());  // with a background: the screen's size
  EXPECT_TRUE(testing_math::Near(viewer->m_Camera->transform()->localPosition(), Vector3(0.0f, 0.7f, 3.9f)));
  // Euler angles are compared in the range 0 to 360, so 357.15 is a tilt of -2.85 degrees.
  EXPECT_TRUE(
      testing_math::Near(viewer->m_Camera->transform()->localEulerAngles(), Vector3(357.15f, 180.0f, 0.0f), 1e-3f));

  RoleCtrl* first = viewer->role();
  ui->Init(1, 0, Vector3(0.0f));  // the same viewer again, with a fresh role
  EXPECT_EQ(ui->modelShowScene(), viewer);
  EXPECT_NE(viewer->role(), first);
  world.Frame();
  // Counted after a frame: the replaced role must be gone, leaving the fresh one as the only
  // child.
  EXPECT_EQ(viewer->modelsParent->childCount(), 1);
  EXPECT_EQ(viewer->role()->Model()->name(), "Plain");  // the skin asked for, which names no override:
  ASSERT_TRUE(viewer->role()->roleAnim()->animator()->controller());
  EXPECT_EQ(viewer->role()->roleAnim()->animator()->controller()->path(), kController);  // it keeps its own
  // One line for the fixture's Init and one for the second; an error or warning captured from
  // either would add another.
  EXPECT_EQ(log.texts(), (std::vector<std::string>{"Init _skinIndex:0", "Init _skinIndex:0"}));
}

TEST_F(ModelViewer, AShortTapPlaysTheShowAnimationAndADragTurnsTheModelInstead) {
  // At returns a temporary; going through the dereferenced pointer gives the call an lvalue that
  // lives until the statement ends.
  ui->OnPointerDown(*std::make_unique<PointerEventData>(At(10.0f)));
  world.RunFrames(5);  // 0.25 s held
  auto up = At(10.0f);
  ui->OnPointerUp(up);
  EXPECT_TRUE(ShowAnimPlayed());

  // Puts the animator back to Idle, otherwise the state left by the tap would still read as
  // HeavyAttack below.
  viewer->role()->roleAnim()->PlayAnim(ActionType::Idle, 0.0f);
  auto down = At(10.0f);
  ui->OnPointerDown(down);
  auto drag = At(40.0f);
  ui->OnDrag(drag);
  // 30 pixels to the right turn the model by -30 degrees, which reads back as 330.
  EXPECT_TRUE(testing_math::Near(viewer->role()->roleAnim()->transform()->localEulerAngles(),
                                 Vector3(0.0f, 330.0f, 0.0f), 1e-3f));
  // No frame has run since the press, so by time alone this would count as a tap; the drag is what
  // rules it out.
  ui->OnPointerUp(drag);
  EXPECT_FALSE(ShowAnimPlayed());

  down = At(10.0f);
  ui->OnPointerDown(down);
  world.RunFrames(7);  // 0.35 s: a hold, not a tap
  ui->OnPointerUp(down);
  EXPECT_FALSE(ShowAnimPlayed());
}

TEST_F(ModelViewer, TheModelKeepsReturningToItsDefaultAction) {
  RolePerformance* perf = viewer->role()->node()->GetComponent<RolePerformance>();
  EXPECT_GE(perf->curIntervalTime, 3.0f);
  EXPECT_LE(perf->curIntervalTime, 10.0f);
  RoleAnim* anim = viewer->role()->roleAnim();
  EXPECT_EQ(anim->_mActionType, ActionType::Idle);
  perf->SetDefaultState(ActionType::Run);
  EXPECT_EQ(anim->animator()->GetInteger("State"), 2);
  // Overwrites the parameter by hand, so that only the periodic return to the default state can
  // bring back 2.
  anim->animator()->SetInteger("State", 0);
  while (engine::Time::frameCount() % 60 != 59) world.Frame();
  EXPECT_EQ(anim->animator()->GetInteger("State"), 0);
  world.Frame();  // a frame number that is a multiple of 60
  EXPECT_EQ(anim->animator()->GetInteger("State"), 2);
}

TEST_F(ModelViewer, ABackgroundFadesInOverFourTenthsOfASecond) {
  Put("Scene/ViewerBG.prefab", R"({"name":"Viewer","components":[{"type":"ModelShowScene","bg":"BG"}],
    "children":[{"name":"BG","components":[{"type":"SpriteRenderer"}]}]})");
  auto* withBg = ResourceManager::Load<ModelShowScene>("Scene/ViewerBG").Instantiate();
  ASSERT_TRUE(withBg->bg);
  EXPECT_LT(withBg->bg->color.a, 0.2f);
  EXPECT_EQ(withBg->bg->color.r, 1.0f);
  // 4 frames are 0.2 s, half of the fade; the 5 that follow make 0.45 s, just past its end.
  world.RunFrames(4);
  EXPECT_GT(withBg->bg->color.a, 0.2f);
  EXPECT_LT(withBg->bg->color.a, 1.0f);
  world.RunFrames(5);
  EXPECT_EQ(withBg->bg->color.a, 1.0f);
  EXPECT_EQ(withBg->m_Camera, nullptr);  // no camera below it: nothing to point
}

TEST_F(ModelViewer, ReleaseFadesTheRoleOutThenRemovesItAndCallsBack) {
  int ended = 0;
  // A Ref turns empty once its node is destroyed, which a raw pointer could not show.
  engine::Ref<engine::Node> shown = viewer->role()->node();
  ui->Release([&] { ++ended; });
  // The viewer lets go of the role at once, although its node lives on until the fade is over.
  EXPECT_EQ(viewer->role(), nullptr);
  world.RunFrames(2);
  EXPECT_EQ(ended, 0);
  EXPECT_TRUE(shown);
  world.RunFrames(4);  // past 0.2 s
  EXPECT_EQ(ended, 1);
  world.Frame();
  EXPECT_FALSE(shown);

  // With no role left, the one second asked for does not apply and the callback runs inside the
  // call.
  viewer->Release(1.0f, [&] { ++ended; });  // nothing shown: at once
  EXPECT_EQ(ended, 2);
}

// The whole way to the screen: the viewer's camera draws the role into its texture, and the raw
// image on an overlay shows that texture.
TEST_F(ModelViewer, TheRoleDrawnIntoTheTextureShowsOnTheRawImage) {
  constexpr int kWidth = 90, kHeight = 160;
  engine::Screen::SetSize(kWidth, kHeight);
  auto renderer = engine::RenderSystem::Create(engine::GraphicsDevice::CreateOffscreen(kWidth, kHeight));
  ASSERT_TRUE(renderer) << "no OpenGL ES 3.0 offscreen rendering on this machine";
  // The world takes ownership of the renderer; the returned pointer is kept for reading the
  // pixels.
  engine::RenderSystem* render = world.AddSystem(std::move(renderer));
  // Drops the line logged by the fixture's Init, so the last check sees only what follows.
  log.Clear();

  viewer->m_RenderTex = nullptr;  // made again at the screen's size
  ui->Init(1, 0, Vector3(0.0f));
  viewer->m_Camera->clearFlags = engine::CameraClearFlags::SolidColor;
  viewer->m_Camera->backgroundColor = engine::Color(0, 0, 1, 1);
  engine::Node* body = viewer->role()->Model();
  body->transform()->SetLocalPosition({0.0f, 0.9f, 0.0f});  // where the default camera looks
  body->AddComponent<engine::MeshFilter>()->SetMesh(engine::Mesh::Primitive(engine::PrimitiveType::Cube));
  // An unlit material keeps the cube pure red whatever the lighting, so the colour limits below
  // hold.
  auto red = std::make_shared<engine::Material>("Unlit/Color");
  red->SetColor(engine::Color(1, 0, 0, 1));
  body->GetComponent<engine::MeshRenderer>()->SetSharedMaterial(red);

  engine::Node* overlay = world.CreateUINode("Overlay");
  overlay->AddComponent<engine::Canvas>();
  ui->node()->SetParent(overlay, false);
  // Stretches the image over the whole overlay, so the screen shows the texture edge to edge.
  ui->node()->rectTransform()->SetAnchors({0, 0}, {1, 1});
  ui->node()->rectTransform()->SetSizeDelta({0, 0});
  world.Frame();

  auto shot = render->ReadPixels();
  // Restored before the ASSERT, which would leave the test early and pass the small screen on to
  // later tests.
  engine::Screen::SetSize(1080, 1920);
  ASSERT_TRUE(shot);
  // The cube covers the middle in red, while the corner shows the viewer camera's blue background.
  const engine::Color middle = shot->GetPixel(kWidth / 2, kHeight / 2);
  const engine::Color corner = shot->GetPixel(2, 2);
  EXPECT_GT(middle.r, 0.9f);
  EXPECT_LT(middle.b, 0.1f);
  EXPECT_GT(corner.b, 0.9f);
  EXPECT_LT(corner.r, 0.1f);
  EXPECT_EQ(log.texts(), (std::vector<std::string>{"Init _skinIndex:0"}));
}

}  // namespace
