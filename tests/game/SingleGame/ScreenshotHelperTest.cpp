/*
 * Checks which path a new screenshot gets, and that asking for it creates the folder.
 */
#include "SingleGame/ScreenshotHelper.h"

#include "support/TempDir.h"

#include "engine/base/Paths.h"

#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;

TEST(ScreenshotHelper, TakesTheFirstFreeNumberBesideTheDataFolder) {
  testing_support::TempDir dir;
  engine::paths::SetDataPath(dir.path() / "Assets");
  const fs::path shots = dir.path() / "Screenshots";
  EXPECT_EQ(fs::path(ScreenshotHelper::screenshot_file()), shots / "screenshot");

  // Nothing is numbered yet, so counting starts at 1, not 0.
  EXPECT_EQ(fs::path(ScreenshotHelper::GetSaveScreenshotFilePath()), shots / "screenshot_1.png");
  EXPECT_TRUE(fs::is_directory(shots));

  dir.Write("Screenshots/screenshot_1.png", "png");
  dir.Write("Screenshots/screenshot_2.png", "png");
  dir.Write("Screenshots/screenshot_4.png", "png");
  // With 1, 2 and 4 taken, the gap at 3 is filled rather than 5 following the highest.
  EXPECT_EQ(fs::path(ScreenshotHelper::GetSaveScreenshotFilePath()), shots / "screenshot_3.png");
}

}  // namespace
