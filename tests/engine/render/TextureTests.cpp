/*
 * Checks that textures and sprites survive a trip through image files and that unsuitable files
 * are refused with one log line. Tests write files to a temporary folder, point the resource root
 * at it where a load by name is needed, and then compare pixels, settings or captured log text.
 * Two helpers build PNG data, one by really encoding an image and one by writing just a header,
 * and feed the table of refused images.
 */
#include "engine/base/Paths.h"
#include "engine/render/Texture.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

using namespace engine;

namespace {

TEST(Textures, PngRoundTripKeepsRowZeroAtTheBottomAndSpriteSettingsApply) {
  testing_support::TempDir dir;
  Texture2D t(2, 3);
  // Marking two opposite corners exposes a flip: a reader that turned the rows over would return
  // red at (0, 2).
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
  // The rectangle starts at row 1 of 3, counted from the bottom, so its lower edge is at 1/3.
  EXPECT_FLOAT_EQ(sprite->uvMin().y, 1.0f / 3.0f);
  EXPECT_EQ(sprite->border, Vector4(1, 0, 1, 0));
}

TEST(Textures, SpriteSettingsLinkedOutOfTheStoreAreNotRead) {
  testing_support::TempDir dir;
  ASSERT_TRUE(Texture2D(2, 2).EncodeToPNG(dir.path() / "Resources/UI/icon.png"));
  dir.Write("settings.json", R"({"pivot": [0, 1]})");
  // The link sits inside the resource root but its target lies outside. The target asks for pivot
  // (0, 1), so finding (0.5, 0.5) below shows that it was not read, while the sprite itself still
  // loads.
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
  // The root is process-wide state, so it is moved off the temporary folder before that folder
  // goes away.
  resources::SetRoot(paths::DataPath() / "Resources");
}

// Encodes through a file and reads it back in binary mode, so no byte is translated. The bytes are
// copied into the string before the folder is removed.
std::string PngBytes(int width, int height) {
  testing_support::TempDir dir;
  Texture2D(width, height).EncodeToPNG(dir.path() / "t.png");
  std::ifstream in(dir.path() / "t.png", std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// The signature and a header chunk claiming a size, with nothing after it.
std::string PngHeader(std::uint32_t width, std::uint32_t height) {
  // The length is given because the literal contains zero bytes and would otherwise end early: 8
  // for the signature, 4 for the chunk length and 4 for its type make 16.
  std::string s("\x89PNG\r\n\x1A\n\0\0\0\x0DIHDR", 16);
  for (std::uint32_t v : {width, height})
    for (int shift = 24; shift >= 0; shift -= 8) s += char(v >> shift & 0xFF);
  return s + std::string("\x08\x06\0\0\0\0\0\0\0", 9);  // 8-bit RGBA, then a CRC
}

// The file's extension decides which format is expected, the reason is a piece of the expected log
// line, and the name becomes part of the test's name, so it must hold only letters and digits.
struct RefusedImage {
  const char* name;
  const char* file;
  std::string bytes;
  const char* reason;
};

class RefusedImages : public ::testing::TestWithParam<RefusedImage> {};

TEST_P(RefusedImages, AreNullWithOneErrorLineBeforeAnythingIsDecoded) {
  const RefusedImage& c = GetParam();
  testing_support::TempDir dir;
  testing_support::LogCapture capture;
  EXPECT_FALSE(Texture2D::Import(dir.Write(c.file, c.bytes), "img"));
  ASSERT_EQ(capture.texts().size(), 1u) << ::testing::PrintToString(capture.texts());
  EXPECT_NE(capture.texts()[0].find(c.reason), std::string::npos) << capture.texts()[0];
}

// The width and height of 8193 are one past the limit of 8192, which the test after this table
// shows is still accepted.
INSTANTIATE_TEST_SUITE_P(
    Table, RefusedImages,
    ::testing::Values(
        // stb_image would decode these by their content, whatever the name says.
        RefusedImage{"PnmNamedPng", "a.png", std::string("P5\n2 1\n255\n\x00\xFF", 13), "not a PNG file"},
        RefusedImage{"HugePnmNamedPng", "a.png", "P6\n16384 16384\n255\nabcd", "not a PNG file"},
        RefusedImage{"PngNamedJpg", "a.jpg", PngBytes(1, 1), "not a JPEG file"},
        RefusedImage{"Png100000Square", "a.png", PngHeader(100000, 100000), "100000x100000 pixels"},
        RefusedImage{"PngOnePixelTooWide", "a.png", PngBytes(8193, 1), "8193x1 pixels"},
        RefusedImage{"PngOnePixelTooTall", "a.png", PngBytes(1, 8193), "1x8193 pixels"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Textures, AnImageAtTheSizeCapDecodes) {
  testing_support::LogCapture capture;
  const std::string png = PngBytes(8192, 1);
  auto tex = Texture2D::DecodePNG({png.begin(), png.end()}, "wide");
  ASSERT_TRUE(tex);
  EXPECT_EQ(tex->width(), 8192);
  EXPECT_TRUE(capture.texts().empty());
}

}  // namespace
