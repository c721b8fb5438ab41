// Frames of the levels and screens drawn headless at 270x480 and compared with the pictures in
// tests/data/pictures, which were drawn the same way. A frame may differ from its picture only by
// rounding: a shader, a blend state or a draw that goes wrong changes far more than the tolerance.
// A frame that fails is kept in the artefact folder beside a picture of where it differs.
#include "PetrunProcess.h"
#include "engine/render/Texture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

struct Frame {
  const char* name;
  const char* args;
  int exitCode;  // the level runs are stopped by their frame budget before a result
};

const Frame kFrames[] = {
    {"level01_run", "--level 1 --bot win --frames 600", 3},
    {"level10_run", "--level 10 --bot win --frames 900", 3},
    {"result_win", "--scene Scene/Showcase/Screens/win --frames 60", 0},
    {"pet_showcase", "--scene Scene/Showcase/PetShowcase --frames 60", 0},
    {"uikit_notice", "--scene Scene/Showcase/UIKitDemo --frames 100", 0},
};

// A pixel differs when one of its channels is off by more than this (of 255). Redrawn frames come
// out within a step or two of their pictures; a highlight band drawn at half its light on one
// button already makes some 150 pixels differ.
constexpr int kChannelTolerance = 8;
// At most this share of the pixels may differ, and the channels on average by at most kMeanTolerance.
constexpr double kDifferingShare = 0.0002;
constexpr double kMeanTolerance = 0.1;

std::shared_ptr<engine::Texture2D> ReadPng(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return engine::Texture2D::DecodePNG(bytes, file.string());
}

struct Difference {
  double differingShare = 0.0;  // of the pixels
  double mean = 0.0;            // channel difference over every channel, of 255
  int largest = 0;              // channel difference, of 255
};

// Compares a with b and marks where they differ in `where` (red where a pixel differs).
Difference Compare(const engine::Texture2D& a, const engine::Texture2D& b, engine::Texture2D& where) {
  Difference d;
  long differing = 0;
  double total = 0.0;
  const auto& pa = a.pixels();
  const auto& pb = b.pixels();
  for (std::size_t p = 0; p < pa.size(); p += 4) {
    int worst = 0;
    for (std::size_t c = 0; c < 4; ++c) {
      const int delta = std::abs(int(pa[p + c]) - int(pb[p + c]));
      worst = std::max(worst, delta);
      total += delta;
    }
    d.largest = std::max(d.largest, worst);
    const bool off = worst > kChannelTolerance;
    differing += off;
    const auto i = static_cast<int>(p / 4);
    where.SetPixel(i % a.width(), i / a.width(), off ? engine::Color(1, 0, 0, 1) : engine::Color(0, 0, 0, 1));
  }
  d.differingShare = double(differing) / double(pa.size() / 4);
  d.mean = total / double(pa.size());
  return d;
}

TEST(ReferencePictures, LevelsAndScreensLookAsTheyDid) {
  const std::filesystem::path pictures = std::filesystem::path(PETRUN_SOURCE_DIR) / "tests/data/pictures";
  const std::filesystem::path out = std::filesystem::path(PETRUN_ARTEFACT_DIR) / "pictures";
  std::filesystem::create_directories(out);
  for (const Frame& frame : kFrames) {
    SCOPED_TRACE(frame.name);
    const auto shot = out / (std::string(frame.name) + ".png");
    std::filesystem::remove(shot);
    const auto r = testing_support::Petrun(std::string("--headless --screen 270x480 ") + frame.args + " --screenshot " +
                                           shot.string());
    ASSERT_EQ(r.exitCode, frame.exitCode) << r.out;
    const auto drawn = ReadPng(shot);
    const auto reference = ReadPng(pictures / (std::string(frame.name) + ".png"));
    ASSERT_TRUE(drawn && reference);
    ASSERT_EQ(drawn->width(), reference->width());
    ASSERT_EQ(drawn->height(), reference->height());
    engine::Texture2D where(drawn->width(), drawn->height());
    const Difference d = Compare(*drawn, *reference, where);
    std::printf("%s: %.4f%% of the pixels differ; channels by %.3f of 255 on average, %d at most\n", frame.name,
                100.0 * d.differingShare, d.mean, d.largest);
    const bool same = d.differingShare <= kDifferingShare && d.mean <= kMeanTolerance;
    EXPECT_TRUE(same) << 100.0 * d.differingShare << "% of the pixels differ, by " << d.mean << " on average; see "
                      << shot;
    if (same)
      std::filesystem::remove(shot);
    else
      where.EncodeToPNG(out / (std::string(frame.name) + "_differs.png"));
  }
}

}  // namespace
