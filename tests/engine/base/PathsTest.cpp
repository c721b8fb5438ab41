/*
 * Sets the data path in several spellings and checks that the screenshots folder comes out as its
 * sibling.
 */
#include "engine/base/Paths.h"

#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;

class ScreenshotsDirTest : public ::testing::Test {
 protected:
  // Overrides outlive a test, so they are cleared after each one.
  void TearDown() override { engine::paths::ResetOverrides(); }
};

TEST_F(ScreenshotsDirTest, LiesBesideTheDataFolderWhateverItsSpelling) {
  const fs::path cases[] = {"/games/petrun/Assets", "/games/petrun/Assets/", "/games/petrun/Data"};
  for (const auto& data : cases) {
    engine::paths::SetDataPath(data);
    EXPECT_EQ(engine::paths::ScreenshotsDir(), fs::path("/games/petrun/Screenshots")) << data;
  }
}

}  // namespace
