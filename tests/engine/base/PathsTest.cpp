/*
 * Checks where the path functions place folders and what happens when one cannot be made. The
 * paths are set through overrides, which the fixture removes after each test so that the next one
 * starts afresh.
 */
#include "engine/base/Paths.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;

class ScreenshotsDirTest : public ::testing::Test {
 protected:
  void TearDown() override { engine::paths::ResetOverrides(); }
};

TEST_F(ScreenshotsDirTest, LiesBesideTheDataFolderWhateverItsSpelling) {
  const fs::path cases[] = {"/games/petrun/Assets", "/games/petrun/Assets/", "/games/petrun/Data"};
  for (const auto& data : cases) {
    engine::paths::SetDataPath(data);
    EXPECT_EQ(engine::paths::ScreenshotsDir(), fs::path("/games/petrun/Screenshots")) << data;
  }
}

using UserDataDirTest = ScreenshotsDirTest;

TEST_F(UserDataDirTest, AFolderThatCannotBeMadeIsReportedOnce) {
  testing_support::TempDir tmp;
  const fs::path file = tmp.path() / "taken";
  tmp.Write("taken", "a file, not a folder");
  // The parent of this folder is an ordinary file, so creating it must fail on each of the three
  // calls below.
  engine::paths::SetUserDataDir(file / "petrun");
  testing_support::LogCapture log;
  for (int i = 0; i < 3; ++i) EXPECT_EQ(engine::paths::UserDataDir(), file / "petrun");
  ASSERT_EQ(log.texts().size(), 1u);
  EXPECT_NE(log.texts()[0].find("cannot create the user data folder"), std::string::npos);
}

}  // namespace
