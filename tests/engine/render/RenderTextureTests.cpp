/*
 * Checks that a render texture takes its size from a JSON file, both through the resource loader
 * and by direct import, and that a file without a usable size gives null and one log line.
 */
#include "engine/base/Paths.h"
#include "engine/render/RenderTexture.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

TEST(RenderTextures, LoadTheirSizeFromJsonAndReportFilesWithout) {
  testing_support::TempDir dir;
  dir.Write("Targets/Mini.rendertexture", R"({"width": 64, "height": 32})");
  dir.Write("Targets/Broken.rendertexture", R"({"width": "wide"})");
  resources::SetRoot(dir.path());
  testing_support::LogCapture log;

  auto mini = resources::Load<RenderTexture>("Targets/Mini");
  ASSERT_TRUE(mini);
  EXPECT_EQ(mini->width(), 64);
  EXPECT_EQ(mini->height(), 32);
  EXPECT_EQ(mini->path(), "Targets/Mini");
  EXPECT_EQ(resources::Load<RenderTexture>("Targets/Broken"), nullptr);
  // The capture began before both loads, so a count of one also proves that the good file logged
  // nothing.
  ASSERT_EQ(log.texts().size(), 1u);
  EXPECT_NE(log.texts()[0].find("Broken.rendertexture"), std::string::npos) << log.texts()[0];

  // Odd shapes of file are one error line each, never an exception.
  for (const char* text :
       {"not json at all", "[64, 32]", R"({"width": 64})", R"({"width": 6.5, "height": 2})",
        R"({"width": 8193, "height": 2})", R"({"width": 0, "height": 2})", R"({"width": 64, "height": 99999999999})"}) {
    // Cleared on each pass, so the count below belongs to this text alone.
    log.Clear();
    dir.Write("Targets/Odd.rendertexture", text);
    EXPECT_EQ(RenderTexture::Import(dir.path() / "Targets/Odd.rendertexture", "Targets/Odd"), nullptr) << text;
    EXPECT_EQ(log.texts().size(), 1u) << text;
  }
  // The root is shared by the whole process and would otherwise stay on the temporary directory
  // for later tests.
  resources::SetRoot(paths::DataPath() / "Resources");
}

}  // namespace
