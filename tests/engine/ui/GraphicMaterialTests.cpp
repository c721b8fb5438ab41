#include "UIFixture.h"

#include "engine/ui/Text.h"

using namespace engine;
using ui_testing::UIFixture;

namespace {

TEST_F(UIFixture, AGraphicsOwnMaterialCopyLeavesTheSharedOneAlone) {
  Canvas* canvas = MakeCanvas("Canvas");
  Image* a = ImageBox(canvas->node(), "A", {0, 0, 10, 10});
  Image* b = ImageBox(canvas->node(), "B", {0, 0, 10, 10});
  Text* text = Box(canvas->node(), "T", {0, 0, 10, 10})->node()->AddComponent<Text>();
  ASSERT_EQ(a->material(), Graphic::defaultMaterial());
  EXPECT_EQ(text->material(), Graphic::defaultMaterial());

  auto own = std::make_shared<Material>(*a->material());
  own->SetColor(color::Red);
  a->SetMaterial(own);
  EXPECT_EQ(a->material(), own);
  EXPECT_EQ(b->material(), Graphic::defaultMaterial());
  EXPECT_FALSE(Graphic::defaultMaterial()->HasProperty("_Color"));
  EXPECT_EQ(Graphic::defaultMaterial()->shaderName(), "UI/Default");

  a->SetMaterial(nullptr);
  EXPECT_EQ(a->material(), Graphic::defaultMaterial());
}

// Batches join neighbours that draw alike and break where the material changes, so a graphic with
// its own material stays between the graphics drawn before and after it.
TEST_F(UIFixture, BatchesBreakOnMaterialChangesAndKeepTheHierarchyOrder) {
  Canvas* canvas = MakeCanvas("Canvas");
  auto glow = std::make_shared<Material>("UI/Custom/HighlightShader");
  const Color colors[] = {color::Red, color::Green, color::Blue, color::Yellow, color::Gray};
  const std::shared_ptr<Material> materials[] = {nullptr, glow, glow, nullptr, nullptr};
  for (int i = 0; i < 5; ++i)
    ImageBox(canvas->node(), "I" + std::to_string(i), {10.0f * i, 0, 10, 10}, colors[i])->SetMaterial(materials[i]);
  world.Frame();

  auto lists = Lists();
  ASSERT_EQ(lists.size(), 1u);
  const UIDrawList& list = *lists[0];
  struct Expected {
    std::shared_ptr<Material> material;
    std::uint32_t firstIndex, indexCount;
  } expected[] = {{Graphic::defaultMaterial(), 0, 6}, {glow, 6, 12}, {Graphic::defaultMaterial(), 18, 12}};
  ASSERT_EQ(list.commands.size(), std::size(expected));
  for (std::size_t i = 0; i < std::size(expected); ++i) {
    EXPECT_EQ(list.commands[i].material, expected[i].material) << i;
    EXPECT_EQ(list.commands[i].firstIndex, expected[i].firstIndex) << i;
    EXPECT_EQ(list.commands[i].indexCount, expected[i].indexCount) << i;
  }
  for (int i = 0; i < 5; ++i) EXPECT_EQ(list.vertices[list.indices[6 * i]].color, colors[i]) << i;
}

// The renderer reads a material's settings when it draws, so changing one needs no new mesh.
TEST_F(UIFixture, ChangingAMaterialsSettingsRebuildsNoList) {
  Canvas* canvas = MakeCanvas("Canvas");
  auto glow = std::make_shared<Material>("UI/Custom/HighlightShader");
  Image* image = ImageBox(canvas->node(), "I", {0, 0, 10, 10});
  image->SetMaterial(glow);
  world.Frame();
  Lists();
  const auto rebuilds = UISystem::Of(world).listRebuildCount();
  glow->SetFloat("_CenterOffset", 0.5f);
  world.Frame();
  EXPECT_EQ(Lists()[0]->commands[0].material, glow);
  EXPECT_EQ(UISystem::Of(world).listRebuildCount(), rebuilds);

  image->SetMaterial(nullptr);  // a different material is a different mesh
  world.Frame();
  EXPECT_EQ(Lists()[0]->commands[0].material, Graphic::defaultMaterial());
  EXPECT_GT(UISystem::Of(world).listRebuildCount(), rebuilds);
}

// Effects that cross a graphic read each vertex's place in its rectangle, which a nine-sliced
// image's texture coordinates do not give.
TEST_F(UIFixture, EveryVertexKnowsItsPlaceInItsGraphicsRectangle) {
  Canvas* canvas = MakeCanvas("Canvas");
  Image* image = ImageBox(canvas->node(), "Sliced", {100, 200, 400, 100});
  auto sprite = Sprite::Create(std::make_shared<Texture2D>(40, 40));
  sprite->border = {10, 10, 10, 10};
  image->SetSprite(sprite);
  image->SetImageType(ImageType::Sliced);
  world.Frame();
  const UIDrawList& list = *Lists()[0];
  ASSERT_EQ(list.vertices.size(), 9u * 4u);
  for (const UIVertex& v : list.vertices) {
    EXPECT_NEAR(v.area.x, (v.position.x - 100.0f) / 400.0f, 1e-4f);
    EXPECT_NEAR(v.area.y, (v.position.y - 200.0f) / 100.0f, 1e-4f);
  }
}

}  // namespace
