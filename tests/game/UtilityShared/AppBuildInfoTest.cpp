/*
 * Checks how version texts and build numbers are packed, unpacked and read from a resource,
 * including the fallbacks and log lines for bad input. The first tests pass text or a fixed time
 * straight in, so they need no files. The fixture then points the data path and resource root at a
 * temporary folder, where a test writes buildNumber.txt, or leaves it out, before querying the
 * build. The last digit of a build number carries the build type, which ties the formatting,
 * parsing and query tests together.
 */
#include "UtilityShared/AppBuildInfo.h"

#include "engine/assets/Resources.h"
#include "engine/base/Paths.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <regex>

namespace {

using testing_support::LogCapture;
using testing_support::TempDir;

TEST(AppBuildInfoVersion, VersionNumber) {
  struct Case {
    const char* version;
    int number;
    size_t errors;
  };
  // The results fit a running total multiplied by 1000 before each part is added: "1.2.3" gives (1
  // * 1000 + 2) * 1000 + 3 = 1002003, while the two-part "2.10" gives just 2010. An empty part
  // counts as 0, a fourth part is dropped with an error, and a part of four digits makes the whole
  // result 0.
  const Case cases[] = {
      {"1.2.3", 1002003, 0},       {"2.10", 2010, 0},    {"1.2.3.4", 1002003, 1},       {"1.2345", 0, 1}, {"", 0, 1},
      {"v1.0.0-beta", 1000000, 0}, {"1..3", 1000003, 0}, {"999.999.999", 999999999, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.version);
    LogCapture log;
    EXPECT_EQ(AppBuildInfo::VersionNumber(c.version), c.number);
    EXPECT_EQ(log.texts().size(), c.errors);
  }
  // The table above counts errors; this part pins their wording and order.
  LogCapture log;
  AppBuildInfo::VersionNumber("1.2345");
  AppBuildInfo::VersionNumber("");
  EXPECT_EQ(log.texts(), (std::vector<std::string>{"版本格式错误: 1.2345", "版本为空"}));
}

TEST(AppBuildInfoVersion, TheApplicationsOwnVersion) {
  EXPECT_EQ(AppBuildInfo::appVersionString(), PETRUN_VERSION);
  EXPECT_EQ(AppBuildInfo::appVersion(), AppBuildInfo::VersionNumber(PETRUN_VERSION));
  EXPECT_EQ(AppBuildInfo::GetVersionDesc(), "ver:" PETRUN_VERSION);
}

TEST(AppBuildInfoVersion, ParseAppVersion) {
  struct Case {
    const char* text;
    const char* version;
  };
  // Splits the number by thousands and pads the middle part to two digits and the last to three.
  // Thus 2010 becomes 0, 2 and 10, printed "0.02.010", so a two-part version does not come back in
  // its first form.
  const Case cases[] = {{"1002003", "1.02.003"}, {"2010", "0.02.010"}, {"12345678", "12.345.678"}, {"0", "0.00.000"}};
  for (const auto& c : cases) EXPECT_EQ(AppBuildInfo::ParseAppVersion(c.text), c.version) << c.text;

  // The last text is all digits but too large for a 32-bit int, so it fails like the malformed
  // ones.
  for (const char* bad : {"1.2.3", "", "abc", "99999999999"}) {
    SCOPED_TRACE(bad);
    LogCapture log;
    EXPECT_EQ(AppBuildInfo::ParseAppVersion(bad), "");
    EXPECT_EQ(log.texts(), (std::vector<std::string>{std::string("version parse error,appVersionStr:") + bad}));
  }
}

TEST(AppBuildInfoBuild, GetBuildString) {
  struct Case {
    const char* text;
    const char* build;
    const char* error;  // nullptr when none
  };
  // The value is the text between the first and second colon, with surrounding blanks ignored. Its
  // last digit picks the suffix: 0, 1 and 2 give .Alpha, .Beta and .RC, and 3 gives none. An
  // unknown digit logs an error and falls back to .Alpha, while a missing value yields the fixed
  // text "1906170".
  const Case cases[] = {
      {"buildNumber:261217160", "26121716.Alpha", nullptr},
      {"buildNumber:261217161", "26121716.Beta", nullptr},
      {"buildNumber: 261217162 \n", "26121716.RC", nullptr},
      {"b:261217163:ignored", "26121716", nullptr},
      {"buildNumber:261217167", "26121716.Alpha", "未定义的buildType,value:7"},
      {"261217161", "1906170", "解析版本号出错,版本号："},
      {"buildNumber:", "1906170", "解析版本号出错,版本号："},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    LogCapture log;
    EXPECT_EQ(AppBuildInfo::GetBuildString(c.text), c.build);
    auto errors = log.texts();
    if (!c.error) {
      EXPECT_TRUE(errors.empty());
    } else {
      ASSERT_EQ(errors.size(), 1u);
      EXPECT_TRUE(errors[0].starts_with(c.error)) << errors[0];
    }
  }
}

TEST(AppBuildInfoBuild, GetBuildForAFixedTime) {
  std::tm t{};
  t.tm_year = 2026 - 1900;
  // tm_mon counts from 0, so 11 is December.
  t.tm_mon = 11;
  t.tm_mday = 17;
  t.tm_hour = 16;
  // Year, month, day and hour take two digits each, then the type: 26 12 17 16 3.
  EXPECT_EQ(AppBuildInfo::GetBuild(BuildType::Release, t), 261217163);
  EXPECT_EQ(AppBuildInfo::GetBuild(BuildType::Alpha, t), 261217160);
  t.tm_year = 2030 - 1900;
  t.tm_mon = 0;
  t.tm_mday = 5;
  t.tm_hour = 3;
  // Single-digit fields are padded with zeros: 30 01 05 03 1.
  EXPECT_EQ(AppBuildInfo::GetBuild(BuildType::Beta, t), 300105031);

  // These overloads read the current time, so the test can check just the shape and the type
  // digit.
  EXPECT_TRUE(std::regex_match(AppBuildInfo::GetBuildStrWithoutBuildType(BuildType::RC), std::regex(R"(\d{7,8})")));
  EXPECT_EQ(AppBuildInfo::GetBuild(BuildType::RC) % 10, 2);
}

// Points the resource store and the data folder at a temporary Assets folder.
class AppBuildInfoFiles : public ::testing::Test {
 protected:
  AppBuildInfoFiles() {
    std::filesystem::create_directories(assets.path() / "Resources");
    engine::paths::SetDataPath(assets.path());
    engine::resources::SetRoot(assets.path() / "Resources");
  }
  void WriteBuildNumber(std::string_view text) {
    assets.Write("Resources/buildNumber.txt", text);
    engine::resources::SetRoot(assets.path() / "Resources");
  }

  TempDir assets;
};

TEST_F(AppBuildInfoFiles, ReadsTheBuildNumberResource) {
  WriteBuildNumber("buildNumber:261217161\n");
  LogCapture log;
  EXPECT_EQ(AppBuildInfo::buildNumber(), 261217161);
  EXPECT_EQ(AppBuildInfo::appBuildString(), "26121716.Beta");
  EXPECT_EQ(AppBuildInfo::GetBuildTypeStr(), ".Beta");
  EXPECT_EQ(AppBuildInfo::GetBuildType(), 1);
  EXPECT_FALSE(AppBuildInfo::IsAlpha());
  EXPECT_TRUE(log.lines().empty());
}

TEST_F(AppBuildInfoFiles, MissingResourceFallsBack) {
  LogCapture log;
  EXPECT_EQ(AppBuildInfo::buildNumber(), 0);
  EXPECT_EQ(AppBuildInfo::GetBuildTypeStr(), "");
  EXPECT_EQ(AppBuildInfo::GetBuildType(), 0);
  EXPECT_TRUE(AppBuildInfo::IsAlpha());
  std::string file = assets.path().string() + "/Resources/buildNumber.txt";
  // Comparing the whole list fixes the order of the lines as well as their number.
  EXPECT_EQ(log.texts(), (std::vector<std::string>{"appBuild文件读取失败,path:buildNumber.txt",
                                                   "加载buildNumber配置失败，路径:buildNumber.txt",
                                                   "file no exist,file:" + file, "file no exist,file:" + file}));
  log.Clear();
  // appBuildString goes on with the text "0", which has no value part.
  EXPECT_EQ(AppBuildInfo::appBuildString(), "1906170");
  // The load failure is logged again after Clear, so the earlier miss was not remembered.
  auto errors = log.texts();
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_EQ(errors[0], "加载buildNumber配置失败，路径:buildNumber.txt");
  EXPECT_TRUE(errors[1].starts_with("解析版本号出错,版本号：")) << errors[1];
}

TEST_F(AppBuildInfoFiles, UnreadableStageDigit) {
  // A value ending in a letter, a text without a colon and an empty value all give type 0 with one
  // error.
  for (const char* text : {"buildNumber:26121716x", "buildNumber", "buildNumber:"}) {
    SCOPED_TRACE(text);
    WriteBuildNumber(text);
    LogCapture log;
    EXPECT_EQ(AppBuildInfo::GetBuildType(), 0);
    ASSERT_EQ(log.texts().size(), 1u);
    EXPECT_TRUE(log.texts()[0].starts_with("parse error,buildNum:"));
  }
}

TEST(AppBuildInfoShipped, BuildNumberResourceIsAnAlphaBuild) {
  LogCapture log;
  // The .Alpha suffix and build type 0 must agree, as both come from the last digit.
  EXPECT_TRUE(std::regex_match(AppBuildInfo::appBuildString(), std::regex(R"(\d{8}\.Alpha)")));
  EXPECT_EQ(AppBuildInfo::GetBuildType(), 0);
  EXPECT_GT(AppBuildInfo::buildNumber(), 0);
  EXPECT_TRUE(log.lines().empty());
}

}  // namespace
