#include "engine/render/Texture.h"
#include "engine/platform/Paths.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

TEST(Textures, PngRoundTripKeepsRowZeroAtTheBottomAndSpriteSettingsApply) {
  testing_support::TempDir dir;
  Texture2D t(2, 3);
  t.SetPixel(0, 0, color::Red);   // bottom-left
  t.SetPixel(1, 2, color::Blue);  // top-right
  ASSERT_TRUE(t.EncodeToPNG(dir.path() / "UI/icon.png"));
  dir.Write("UI/icon.sprite.json", R"({"rect": [0, 1, 2, 2], "pivot": [0, 1], "border": [1, 0, 1, 0]})");
  resources::SetRoot(dir.path());

  auto back = resources::Load<Texture2D>("UI/icon");
  ASSERT_TRUE(back);
  EXPECT_EQ(back->width(), 2);
  EXPECT_EQ(back->height(), 3);
  EXPECT_TRUE(color::Approximately(back->GetPixel(0, 0), color::Red, 1e-3f));
  EXPECT_TRUE(color::Approximately(back->GetPixel(1, 2), color::Blue, 1e-3f));

  auto sprite = resources::Load<Sprite>("UI/icon");
  ASSERT_TRUE(sprite);
  EXPECT_EQ(sprite->texture, back);  // one texture for both
  EXPECT_FLOAT_EQ(sprite->rect.y, 1);
  EXPECT_EQ(sprite->pivot, Vector2(0, 1));
  EXPECT_FLOAT_EQ(sprite->uvMin().y, 1.0f / 3.0f);
  EXPECT_EQ(sprite->border, Vector4(1, 0, 1, 0));
}

TEST(Textures, SpriteSettingsLinkedOutOfTheStoreAreNotRead) {
  testing_support::TempDir dir;
  ASSERT_TRUE(Texture2D(2, 2).EncodeToPNG(dir.path() / "Resources/UI/icon.png"));
  dir.Write("settings.json", R"({"pivot": [0, 1]})");
  std::filesystem::create_symlink(dir.path() / "settings.json", dir.path() / "Resources/UI/icon.sprite.json");
  resources::SetRoot(dir.path() / "Resources");
  testing_support::LogCapture capture;
  auto sprite = resources::Load<Sprite>("UI/icon");
  ASSERT_TRUE(sprite);
  EXPECT_EQ(sprite->pivot, Vector2(0.5f, 0.5f));
  ASSERT_EQ(capture.texts().size(), 1u);
  EXPECT_NE(capture.texts()[0].find("icon.sprite.json"), std::string::npos) << capture.texts()[0];
}

TEST(Textures, ABrokenImageIsNullWithAnErrorLine) {
  testing_support::TempDir dir;
  dir.Write("bad.png", "this is not a png");
  testing_support::LogCapture capture;
  EXPECT_FALSE(Texture2D::Import(dir.path() / "bad.png", "bad"));
  ASSERT_EQ(capture.texts().size(), 1u);
  EXPECT_NE(capture.texts()[0].find("cannot decode image"), std::string::npos);

  // As a sprite too: one line, not one from the store and another from a second try.
  capture.Clear();
  resources::SetRoot(dir.path());
  EXPECT_FALSE(resources::Load<Sprite>("bad"));
  EXPECT_EQ(capture.texts().size(), 1u) << ::testing::PrintToString(capture.texts());
  resources::SetRoot(paths::DataPath() / "Resources");
}

}  // namespace
