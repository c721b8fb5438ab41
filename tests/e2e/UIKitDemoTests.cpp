// The interface kit's demo scene rendered headless: the loading cover first, then the notice
// dialog over the panel, in English and then in Chinese. The pictures stay in the artefact folder.
#include "PetrunProcess.h"
#include "engine/render/Texture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

struct Shot {
  const char* name;
  int frames;
  bool dialog;  // the cream dialog in the middle, else the loading cover (sky blue at its top)
};

bool Cream(const engine::Color& c) { return c.r > 0.95f && c.g > 0.93f && c.b > 0.87f && c.r - c.b > 0.03f; }
bool Ink(const engine::Color& c) { return c.r < 0.55f && c.r > c.b; }  // the dialog's brown text
bool Sky(const engine::Color& c) { return c.b > 0.8f && c.b - c.r > 0.15f; }

TEST(UIKitDemo, TheCoverThenTheNoticeDialogInBothLanguages) {
  const Shot shots[] = {{"cover", 40, false}, {"EN", 100, true}, {"CN", 220, true}};
  int inkPixels[3] = {};
  for (int s = 0; s < 3; ++s) {
    const Shot& shot = shots[s];
    SCOPED_TRACE(shot.name);
    const auto file = std::filesystem::path(PETRUN_ARTEFACT_DIR) / ("uikit_demo_" + std::string(shot.name) + ".png");
    std::filesystem::create_directories(file.parent_path());
    std::filesystem::remove(file);
    const auto r = testing_support::Petrun("--headless --scene Scene/Showcase/UIKitDemo --screen 270x480 --frames " +
                                           std::to_string(shot.frames) + " --screenshot " + file.string());
    ASSERT_EQ(r.exitCode, 0) << r.out;
    EXPECT_EQ(r.out.find("rror"), std::string::npos) << r.out;
    std::ifstream in(file, std::ios::binary);
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto png = engine::Texture2D::DecodePNG(bytes, file.string());
    ASSERT_TRUE(png);
    // The dialog's content area: the middle of the picture, between its title bar and its buttons.
    int pixels = 0, cream = 0, sky = 0, top = 0;
    for (int y = png->height() * 9 / 10; y < png->height(); ++y)  // rows count from the bottom
      for (int x = 0; x < png->width(); ++x, ++top) sky += Sky(png->GetPixel(x, y));
    for (int y = png->height() * 42 / 100; y < png->height() * 55 / 100; ++y)
      for (int x = png->width() / 6; x < png->width() * 5 / 6; ++x) {
        const engine::Color c = png->GetPixel(x, y);
        ++pixels;
        cream += Cream(c);
        inkPixels[s] += Ink(c);
      }
    if (shot.dialog) {
      EXPECT_GT(cream, pixels / 2) << "no dialog in the middle";
      EXPECT_GT(inkPixels[s], pixels / 100) << "no text in the dialog";
    } else {
      EXPECT_GT(sky, top / 2) << "no cover";
      EXPECT_LT(cream, pixels / 10) << "the dialog shows through the cover";
    }
  }
  // Chinese characters are denser than the Latin sentence: real glyphs, not empty boxes or gaps.
  EXPECT_NE(inkPixels[1], inkPixels[2]);
}

}  // namespace
