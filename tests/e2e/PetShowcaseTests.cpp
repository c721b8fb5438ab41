// The pet showcase scene rendered headless once per skin: the pet must stand in the middle of the
// picture wearing that skin's fur. The pictures stay in the artefact folder for a look.
#include "PetrunProcess.h"
#include "engine/render/Texture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

namespace {

using Fur = std::function<bool(const engine::Color&)>;

// Lit fur of each skin, and nothing else in the scene (grass, lilac stage, sky, the other skins).
// Ginger is a saturated orange, unlike the cream skin's caramel spots.
bool Ginger(const engine::Color& c) { return c.r > 0.6f && c.r - c.g > 0.2f && c.g - c.b > 0.2f; }
bool Cream(const engine::Color& c) {
  return c.r > 0.85f && c.g > 0.8f && c.r - c.b > 0.1f && c.r - c.b < 0.45f && c.r - c.g < 0.12f;
}
bool GreyBlue(const engine::Color& c) { return c.b - c.r > 0.18f && c.r < 0.75f && c.b > 0.5f; }
bool Grass(const engine::Color& c) { return c.g - c.r > 0.15f && c.g - c.b > 0.15f; }

struct Shot {
  const char* skin;
  // The showcase shows each skin for three actions of 1.5 s (60 frames a second); each shot is
  // taken one second into its skin's turn.
  int frames;
  Fur fur;
};

struct Counts {
  int pixels = 0, own = 0, grass = 0;
  std::vector<int> others;
};

TEST(PetShowcase, EachSkinShowsThePetInTheMiddleOfThePicture) {
  const std::vector<Shot> shots = {{"Ginger", 60, Ginger}, {"Cream", 330, Cream}, {"GreyBlue", 600, GreyBlue}};
  for (std::size_t s = 0; s < shots.size(); ++s) {
    const Shot& shot = shots[s];
    SCOPED_TRACE(shot.skin);
    const auto file = std::filesystem::path(PETRUN_ARTEFACT_DIR) / ("pet_showcase_" + std::string(shot.skin) + ".png");
    std::filesystem::create_directories(file.parent_path());
    std::filesystem::remove(file);
    const testing_support::RunResult r =
        testing_support::Petrun("--headless --scene Scene/Showcase/PetShowcase --screen 270x480 --frames " +
                                std::to_string(shot.frames) + " --screenshot " + file.string());
    ASSERT_EQ(r.exitCode, 0) << r.out;
    EXPECT_EQ(r.out.find("skinprovider null"), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("model == null"), std::string::npos) << r.out;

    std::ifstream in(file, std::ios::binary);
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto png = engine::Texture2D::DecodePNG(bytes, file.string());
    ASSERT_TRUE(png);
    // The middle third across, from a third down to two thirds down.
    Counts n;
    n.others.assign(shots.size(), 0);
    for (int y = png->height() / 3; y < png->height() * 2 / 3; ++y)
      for (int x = png->width() / 3; x < png->width() * 2 / 3; ++x) {
        const engine::Color c = png->GetPixel(x, y);
        ++n.pixels;
        n.grass += Grass(c);
        for (std::size_t o = 0; o < shots.size(); ++o)
          if (shots[o].fur(c)) ++(o == s ? n.own : n.others[o]);
      }
    EXPECT_GT(n.own, n.pixels / 3) << "too little " << shot.skin << " fur in the middle";
    EXPECT_LT(n.grass, n.pixels / 4) << "the middle shows mostly ground";
    for (std::size_t o = 0; o < shots.size(); ++o) {
      if (o == s) continue;
      EXPECT_LT(n.others[o] * 4, n.own) << shots[o].skin << " fur in the " << shot.skin << " picture";
    }
  }
}

}  // namespace
