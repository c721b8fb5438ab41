/*
 * Checks how canvases scale, place, order and draw their graphics. Each test builds a small node
 * tree through the fixture, sets the screen, canvas or camera it needs, and runs a frame before it
 * reads rectangles, scale factors or the draw lists from Lists(). Later steps change one thing and
 * draw again, so a result must follow from that change. Expected positions are screen pixels, with
 * (0, 0) at the lower-left corner, and unless a test sets another size the expectations assume a
 * 1080 by 1920 screen.
 */
#include "UIFixture.h"

#include "engine/core/ReflectionJson.h"
#include "engine/render/UICameraView.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ScreenMapping.h"

#include <cmath>

using namespace engine;
using ui_testing::UIFixture;

namespace {

// An orthographic camera showing `height` world units top to bottom.
class TestOrthoCamera : public Component, public UICameraView {
  ENGINE_COMPONENT(TestOrthoCamera, Component)
 public:
  // Equals the 1920-unit height the scaled canvases are laid out for, so one canvas unit comes out
  // as one world unit.
  float height = 1920.0f;
  float cameraDepth = 0.0f;
  // The distance is ignored because an orthographic view is equally tall at every depth.
  float ViewHeightAt(float) const override { return height; }
  float drawDepth() const override { return cameraDepth; }
};
ENGINE_REGISTER_COMPONENT(TestOrthoCamera) {}

// Lower-left and upper-right corners of the quad at `quad` in a list.
std::pair<Vector2, Vector2> QuadBounds(const UIDrawList& l, std::size_t quad) {
  // Starts inside out, so the first vertex replaces both corners.
  Vector2 lo(1e9f), hi(-1e9f);
  for (std::size_t i = quad * 4; i < quad * 4 + 4; ++i) {
    lo = glm::min(lo, Vector2(l.vertices[i].position));
    hi = glm::max(hi, Vector2(l.vertices[i].position));
  }
  return {lo, hi};
}

// Uses EXPECT rather than ASSERT, so a miss on one axis still lets the other axis and the rest of
// the test report.
void ExpectNear(Vector2 actual, Vector2 expected, float tol = 1e-3f) {
  EXPECT_NEAR(actual.x, expected.x, tol);
  EXPECT_NEAR(actual.y, expected.y, tol);
}

// One screen and match setting with the scale it must give. The root size is the screen size
// divided by that scale, for example 1080 / 1.25 = 864 and 2400 / 1.25 = 1920.
struct ScalerCase {
  int width, height;
  float match;
  float scale;
  Vector2 rootSize;
};

class CanvasScaling : public UIFixture, public ::testing::WithParamInterface<ScalerCase> {};

TEST_P(CanvasScaling, ReferenceResolutionBlendsWidthAndHeightInLogSpace) {
  const ScalerCase& c = GetParam();
  Screen::SetSize(c.width, c.height);
  Canvas* canvas = MakeCanvas("Canvas");
  // Set before the frame, since the scale factor and root rectangle are read only after it.
  canvas->GetComponent<CanvasScaler>()->matchWidthOrHeight = c.match;
  world.Frame();
  EXPECT_NEAR(canvas->scaleFactor(), c.scale, 1e-4f);
  // The looser tolerance allows for expected sizes written to two decimals, such as 965.98.
  ExpectNear(canvas->node()->rectTransform()->rect().size(), c.rootSize, 0.05f);
}

// The 1080 by 2400 rows tell the blends apart. The width ratio is 1 and the height ratio 1.25, so
// halfway in log space is sqrt(1.25) = 1.118034, where a linear blend would give 1.125. On the
// other screens both ratios are equal, so the match value must make no difference.
INSTANTIATE_TEST_SUITE_P(Screens, CanvasScaling,
                         ::testing::Values(ScalerCase{540, 960, 0.0f, 0.5f, {1080, 1920}},
                                           ScalerCase{540, 960, 0.5f, 0.5f, {1080, 1920}},
                                           ScalerCase{540, 960, 1.0f, 0.5f, {1080, 1920}},
                                           ScalerCase{1080, 2400, 0.0f, 1.0f, {1080, 2400}},
                                           ScalerCase{1080, 2400, 0.5f, 1.118034f, {965.98f, 2146.62f}},
                                           ScalerCase{1080, 2400, 1.0f, 1.25f, {864, 1920}},
                                           ScalerCase{1440, 2560, 0.0f, 4.0f / 3.0f, {1080, 1920}},
                                           ScalerCase{1440, 2560, 0.5f, 4.0f / 3.0f, {1080, 1920}},
                                           ScalerCase{1440, 2560, 1.0f, 4.0f / 3.0f, {1080, 1920}}));

TEST_F(UIFixture, ConstantPixelSizeUsesItsFactorAndNoScalerMeansOne) {
  Canvas* scaled = MakeCanvas("Scaled");
  CanvasScaler* s = scaled->GetComponent<CanvasScaler>();
  s->uiScaleMode = ScaleMode::ConstantPixelSize;
  s->scaleFactor = 2.0f;
  // Built without MakeCanvas so that it carries no scaler.
  Canvas* plain = world.CreateUINode("Plain")->AddComponent<Canvas>();
  world.Frame();
  EXPECT_FLOAT_EQ(scaled->scaleFactor(), 2.0f);
  // The canvas shrinks in units as its factor grows: 1080 / 2 = 540 and 1920 / 2 = 960.
  ExpectNear(scaled->node()->rectTransform()->rect().size(), {540, 960});
  EXPECT_FLOAT_EQ(plain->scaleFactor(), 1.0f);
  ExpectNear(plain->node()->rectTransform()->rect().size(), {1080, 1920});
}

TEST_F(UIFixture, AnchoredChildrenOfAScaledCanvasLandOnScreenPixelsAndFollowScreenChanges) {
  Screen::SetSize(540, 960);
  Canvas* canvas = MakeCanvas("Canvas");
  Node* root = canvas->node();
  // Top-right corner, 20 and 30 units in.
  RectTransform* corner = world.CreateUINode("Corner", root)->rectTransform();
  corner->SetAnchors({1, 1}, {1, 1});
  corner->SetPivot({1, 1});
  corner->SetSizeDelta({200, 100});
  corner->SetAnchoredPosition({-20, -30});
  corner->node()->AddComponent<Image>();
  // Stretched over the whole canvas less 10 units on every side.
  RectTransform* fill = world.CreateUINode("Fill", root)->rectTransform();
  fill->SetAnchors({0, 0}, {1, 1});
  // With stretched anchors the size delta is added to the anchored span, so the width is 1080 - 20
  // = 1060 units. Centred, it runs from 10 to 1070 units, which is 5 to 535 pixels at half scale.
  fill->SetSizeDelta({-20, -20});
  fill->node()->AddComponent<Image>();
  world.Frame();

  auto lists = Lists();
  ASSERT_EQ(lists.size(), 1u);
  // Two plain images of one quad each, in sibling order: quad 0 is the corner and quad 1 the fill.
  // The reads below rely on this count.
  ASSERT_EQ(lists[0]->vertices.size(), 8u);
  auto [lo, hi] = QuadBounds(*lists[0], 0);
  ExpectNear(lo, {430, 895});  // canvas units (860, 1790) at half scale
  ExpectNear(hi, {530, 945});
  std::tie(lo, hi) = QuadBounds(*lists[0], 1);
  ExpectNear(lo, {5, 5});
  ExpectNear(hi, {535, 955});
  Vector3 world4[4];
  corner->GetWorldCorners(world4);  // an overlay canvas's world is the screen
  ExpectNear(Vector2(world4[0]), {430, 895});

  Screen::SetSize(1080, 2400);  // taller: the canvas grows by 480 units, the corner rises with its top
  world.Frame();
  ExpectNear(root->rectTransform()->rect().size(), {1080, 2400});
  std::tie(lo, hi) = QuadBounds(*Lists()[0], 0);
  // The scale is now 1, so the top edge is 2400 - 30 = 2370 and the bottom 2370 - 100 = 2270,
  // while x runs from 1080 - 20 - 200 = 860 to 1060.
  ExpectNear(lo, {860, 2270});
  ExpectNear(hi, {1060, 2370});
}

TEST_F(UIFixture, ACameraCanvasFillsTheCameraViewAndDrawsInScreenPixelsAfterItsCamera) {
  Screen::SetSize(540, 960);
  Node* camNode = world.CreateNode("UICamera");
  // The view is 1920 units tall and, at this screen's shape, 1080 wide. Centring it on (540, 960)
  // puts its lower-left corner at the world origin, so canvas and world x and y agree.
  camNode->transform()->SetPosition({540, 960, 10});
  camNode->AddComponent<TestOrthoCamera>();
  Canvas* canvas = MakeCanvas("Canvas");
  canvas->renderMode = RenderMode::ScreenSpaceCamera;
  canvas->worldCamera = camNode;
  RectTransform* box = ImageBox(canvas->node(), "Box", {100, 200, 50, 50})->rectTransform();
  // The negative sorting orders here and on LaterCanvas would bring both canvases forward if
  // sorting order alone decided. Neither is given a graphic, yet each still counts as a list
  // below.
  MakeCanvas("Overlay", -5);
  Node* laterCam = world.CreateNode("LaterCamera");
  laterCam->AddComponent<TestOrthoCamera>()->cameraDepth = 1.0f;
  Canvas* later = MakeCanvas("LaterCanvas", -10);
  later->renderMode = RenderMode::ScreenSpaceCamera;
  later->worldCamera = laterCam;
  world.Frame();

  // The canvas stands 100 in front of the camera, one world unit per canvas unit (1920 / 1920).
  RectTransform* root = canvas->node()->rectTransform();
  EXPECT_NEAR(root->position().z, 110.0f, 1e-4f);
  EXPECT_NEAR(root->lossyScale().x, 1.0f, 1e-5f);
  EXPECT_NEAR(box->position().x, 100.0f, 1e-3f);
  EXPECT_NEAR(box->position().y, 200.0f, 1e-3f);

  // Camera lists by camera depth before overlays, whatever their sorting orders.
  auto lists = Lists();
  ASSERT_EQ(lists.size(), 3u);
  EXPECT_EQ(lists[0]->camera.get(), camNode);
  EXPECT_EQ(lists[1]->camera.get(), laterCam);
  // An overlay list carries no camera, which is how it is told from the camera lists.
  EXPECT_EQ(lists[2]->camera.get(), nullptr);
  auto [lo, hi] = QuadBounds(*lists[0], 0);
  // World and canvas units match, but the screen is half as large: (100, 200) to (150, 250)
  // becomes (50, 100) to (75, 125).
  ExpectNear(lo, {50, 100});
  ExpectNear(hi, {75, 125});
}

// Scripted input aims at a widget through its rectangle: local points map to the screen pixels the
// widget is drawn and hit at, on a scaled overlay and on a camera canvas alike.
TEST_F(UIFixture, RectanglePointsMapToTheScreenPixelsTheyAreDrawnAt) {
  Screen::SetSize(540, 960);
  RectTransform* flat = ImageBox(MakeCanvas("Overlay")->node(), "Flat", {100, 200, 50, 40})->rectTransform();
  Node* camNode = world.CreateNode("UICamera");
  camNode->transform()->SetPosition({540, 960, 10});
  camNode->AddComponent<TestOrthoCamera>();
  Canvas* camCanvas = MakeCanvas("CameraCanvas");
  camCanvas->renderMode = RenderMode::ScreenSpaceCamera;
  camCanvas->worldCamera = camNode;
  RectTransform* far = ImageBox(camCanvas->node(), "Far", {400, 600, 80, 80})->rectTransform();
  world.Frame();

  Vector2 screen;
  // Asserted because the next line reads a point that is only meaningful when the mapping
  // succeeds.
  ASSERT_TRUE(RectLocalToScreen(*flat, {50, 40}, screen));
  ExpectNear(screen, {75, 120});  // the top-right corner at half scale
  ASSERT_TRUE(RectLocalToScreen(*far, {40, 40}, screen));
  ExpectNear(screen, {220, 320});  // the middle of canvas units (400, 600) to (480, 680)
  Vector2 local;
  // Feeds the mapped pixel back in, so the two conversions must be inverses of each other through
  // the camera as well.
  ASSERT_TRUE(ScreenToRectLocal(*far, screen, local));
  ExpectNear(local, {40, 40});
  // A rectangle under no canvas has no place on the screen, so the mapping must refuse it.
  RectTransform* loose = world.CreateUINode("NoCanvas")->rectTransform();
  EXPECT_FALSE(RectLocalToScreen(*loose, {0, 0}, screen));
}

TEST_F(UIFixture, DrawOrderFollowsSortingOrderThenHierarchy) {
  // Made before Back, so creation order cannot produce the expected result.
  Canvas* front = MakeCanvas("Front", 5);
  Canvas* back = MakeCanvas("Back", 1);
  ImageBox(front->node(), "F", {0, 0, 10, 10}, color::Red);
  Image* parent = ImageBox(back->node(), "Parent", {0, 0, 100, 100}, color::Green);
  ImageBox(parent->node(), "Child", {0, 0, 10, 10}, color::Blue);
  Image* later = ImageBox(back->node(), "Later", {0, 0, 10, 10}, color::Yellow);
  Image* hidden = ImageBox(back->node(), "Hidden", {0, 0, 10, 10});
  // An inactive node and a disabled component are separate ways to be left out, and both are
  // covered.
  hidden->node()->SetActive(false);
  Image* disabled = ImageBox(back->node(), "Disabled", {0, 0, 10, 10});
  disabled->SetEnabled(false);
  // A nested canvas draws in place unless it sorts by itself.
  Node* inPlace = Box(back->node(), "InPlace", {0, 0, 10, 10})->node();
  inPlace->AddComponent<Canvas>();
  inPlace->AddComponent<Image>()->SetColor(color::Black);
  Node* onTop = Box(back->node(), "OnTop", {0, 0, 10, 10})->node();
  Canvas* own = onTop->AddComponent<Canvas>();
  own->overrideSorting = true;
  own->sortingOrder = 9;
  onTop->AddComponent<Image>()->SetColor(color::Gray);
  world.Frame();

  // Takes one colour per quad, which works because each image here draws exactly four vertices of
  // a single colour.
  auto colorsOf = [](const UIDrawList& l) {
    std::vector<Color> out;
    for (std::size_t i = 0; i < l.vertices.size(); i += 4) out.push_back(l.vertices[i].color);
    return out;
  };
  auto lists = Lists();
  // Four canvases give three lists: InPlace adds its quad to Back's list, while OnTop gets a list
  // of its own.
  ASSERT_EQ(lists.size(), 3u);
  EXPECT_EQ(lists[0]->sortingOrder, 1);
  // A parent comes before its child, and the child before the parent's next sibling. InPlace
  // closes the list in its hierarchy place.
  EXPECT_EQ(colorsOf(*lists[0]), (std::vector<Color>{color::Green, color::Blue, color::Yellow, color::Black}));
  EXPECT_EQ(lists[1]->sortingOrder, 5);
  EXPECT_EQ(colorsOf(*lists[1]), (std::vector<Color>{color::Red}));
  EXPECT_EQ(lists[2]->sortingOrder, 9);
  EXPECT_EQ(colorsOf(*lists[2]), (std::vector<Color>{color::Gray}));

  // Moving Later to the front draws it before Parent. Hidden returns at its own sibling place,
  // ahead of InPlace, in the default white.
  later->transform()->SetAsFirstSibling();
  hidden->node()->SetActive(true);
  world.Frame();
  EXPECT_EQ(colorsOf(*Lists()[0]),
            (std::vector<Color>{color::Yellow, color::Green, color::Blue, color::White, color::Black}));
}

TEST_F(UIFixture, CanvasGroupAlphaMultipliesDownTheTreeUnlessAGroupIgnoresItsParents) {
  Canvas* canvas = MakeCanvas("Canvas");
  Image* outer = ImageBox(canvas->node(), "Outer", {0, 0, 100, 100}, {1, 1, 1, 0.8f});
  Image* inner = ImageBox(outer->node(), "Inner", {0, 0, 10, 10});
  Image* alone = ImageBox(inner->node(), "Alone", {0, 0, 10, 10});
  outer->node()->AddComponent<CanvasGroup>()->alpha = 0.5f;
  inner->node()->AddComponent<CanvasGroup>()->alpha = 0.5f;
  auto* own = alone->node()->AddComponent<CanvasGroup>();
  own->alpha = 0.9f;
  own->ignoreParentGroups = true;
  world.Frame();

  const UIDrawList& l = *Lists()[0];
  ASSERT_EQ(l.vertices.size(), 12u);
  // The graphic's own alpha is multiplied by each group above it: 0.8 * 0.5 = 0.4 for Outer and 1
  // * 0.5 * 0.5 = 0.25 for Inner. Alone stops at its own group and keeps 0.9.
  EXPECT_FLOAT_EQ(l.vertices[0].color.a, 0.4f);
  EXPECT_FLOAT_EQ(l.vertices[4].color.a, 0.25f);
  EXPECT_FLOAT_EQ(l.vertices[8].color.a, 0.9f);

  outer->node()->GetComponent<CanvasGroup>()->alpha = 0.0f;  // Outer and Inner now change no pixel
  world.Frame();
  // Only Alone's quad is left, so a parent group at zero must not remove a descendant that ignores
  // it.
  ASSERT_EQ(Lists()[0]->vertices.size(), 4u);
  EXPECT_FLOAT_EQ(Lists()[0]->vertices[0].color.a, 0.9f);
}

// A wholly transparent graphic under a blending material (a touch area) costs no pixels: it is left
// out of the draw list, comes back when it shows, and takes pointers all the while. An opaque
// material writes its pixels whatever the alpha, so it stays.
TEST_F(UIFixture, AWhollyTransparentGraphicIsNotDrawnButStillTakesPointers) {
  Canvas* canvas = MakeCanvas("Canvas");
  Image* area = ImageBox(canvas->node(), "TouchArea", {0, 0, 1080, 1920}, {1, 1, 1, 0});
  Image* opaque = ImageBox(canvas->node(), "Opaque", {0, 0, 10, 10}, {1, 1, 1, 0});
  opaque->SetMaterial(std::make_shared<Material>("Unlit/Texture"));
  EventSystem* events = MakeEventSystem();
  world.Frame();
  // Reads the list again on each call, so it counts what the latest frame left.
  auto quads = [&] { return Lists()[0]->vertices.size() / 4; };
  EXPECT_EQ(quads(), 1u);
  EXPECT_FALSE(area->drawsPixels());
  EXPECT_TRUE(opaque->drawsPixels());
  // The point lies inside the touch area but outside the 10 by 10 opaque image, so the single hit
  // can only be the undrawn graphic.
  const auto hits = events->RaycastAll({500, 500});
  ASSERT_EQ(hits.size(), 1u);
  EXPECT_EQ(hits[0].node.get(), area->node());

  area->SetColor({1, 1, 1, 0.01f});
  world.Frame();
  EXPECT_EQ(quads(), 2u);
  area->SetColor({1, 1, 1, 0});
  world.Frame();
  EXPECT_EQ(quads(), 1u);
}

TEST_F(UIFixture, SteadyFramesRebuildNothingAndAChangeRebuildsOnlyItsCanvas) {
  Canvas* a = MakeCanvas("A");
  Canvas* b = MakeCanvas("B", 1);
  Image* img = ImageBox(a->node(), "Img", {0, 0, 10, 10});
  ImageBox(b->node(), "Other", {0, 0, 10, 10});
  // Builds both lists once, so the counts taken next are a steady baseline.
  DrawnFrames();
  UISystem& ui = UISystem::Of(world);
  const auto rebuilt = ui.listRebuildCount();
  const auto updates = ui.listUpdateCount();
  DrawnFrames(3);
  EXPECT_EQ(ui.listRebuildCount(), rebuilt);
  world.RunFrames(3);  // frames nobody draws bring no list up to date
  // Six frames pass but only the three drawn ones count. With two canvases the total still rises
  // by one per drawn frame, so it counts passes and not lists.
  EXPECT_EQ(ui.listUpdateCount(), updates + 3);

  img->SetColor(color::Red);
  DrawnFrames();
  // A rise of one means that A alone was rebuilt; rebuilding B as well would make it two.
  EXPECT_EQ(ui.listRebuildCount(), rebuilt + 1);
  EXPECT_EQ(Lists()[0]->vertices[0].color, color::Red);

  img->rectTransform()->SetAnchoredPosition({50, 0});  // a move re-projects the same mesh
  DrawnFrames();
  // The move still counts as one list rebuild, again for A only.
  EXPECT_EQ(ui.listRebuildCount(), rebuilt + 2);
  EXPECT_FLOAT_EQ(Lists()[0]->vertices[0].position.x, 50.0f);
}

}  // namespace
