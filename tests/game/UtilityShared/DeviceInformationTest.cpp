/*
 * Checks the device questions answered from screen size, from model names and from the running
 * platform. The first two kinds are driven by tables, with the screen size set before each row.
 */
#include "UtilityShared/DeviceInformation.h"

#include "engine/core/Screen.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

namespace {

using testing_support::LogCapture;

class DeviceInformationTest : public ::testing::Test {
 protected:
  DeviceInformationTest() : m_width(engine::Screen::width()), m_height(engine::Screen::height()) {}
  // The screen size is global state, so it is put back for later tests.
  ~DeviceInformationTest() override { engine::Screen::SetSize(m_width, m_height); }

 private:
  int m_width, m_height;
};

TEST_F(DeviceInformationTest, ScreenSizeQuestions) {
  struct Case {
    int width, height;
    float match;
    bool iphoneX, ipad;
  };
  // The match turns to 1 at a width-to-height ratio of 16:9: 1920x1080 reaches it and 1919x1080
  // falls just short. The iPhone X check wants portrait, so 2436x1125 fails, while 1536x2048
  // counts as an iPad both ways round.
  const Case cases[] = {
      {1080, 1920, 0, false, false}, {1920, 1080, 1, false, false}, {2436, 1125, 1, false, false},
      {1919, 1080, 0, false, false}, {1125, 2436, 0, true, false},  {1536, 2048, 0, false, true},
      {2048, 2732, 0, false, true},  {1668, 2224, 0, false, true},  {2048, 1536, 0, false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
    engine::Screen::SetSize(c.width, c.height);
    EXPECT_EQ(DeviceInformation::GetScalerMatch(), c.match);
    EXPECT_EQ(DeviceInformation::EditorCheckIsIphoneX(), c.iphoneX);
    EXPECT_EQ(DeviceInformation::EditorCheckIsIpad(), c.ipad);
  }
}

TEST_F(DeviceInformationTest, ModelNames) {
  struct Case {
    const char* model;
    bool iphoneX, ipad;
  };
  // Model names are compared by case, so "ipad8,1" is no iPad, and another iPhone10 number is not
  // enough for an iPhone X.
  const Case cases[] = {
      {"iPhone10,3", true, false}, {"iPhone10,6", true, false}, {"iPhone10,1", false, false},
      {"iPhone11,8", true, false}, {"iPhone12,1", true, false}, {"iPhone13,2", false, false},
      {"iPad8,1", false, true},    {"ipad8,1", false, false},   {"", false, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(DeviceInformation::CheckIsIphoneX(c.model), c.iphoneX) << c.model;
    EXPECT_EQ(DeviceInformation::CheckIsIpad(c.model), c.ipad) << c.model;
  }
}

TEST_F(DeviceInformationTest, PlatformReadsAreFalseAndNoted) {
  LogCapture log;
  EXPECT_FALSE(DeviceInformation::isiPhoneX());
  EXPECT_FALSE(DeviceInformation::isIpad());
  // Each query writes its answer at Info level, in call order.
  EXPECT_EQ(log.texts(engine::LogLevel::Info), (std::vector<std::string>{"是否是iphoneX:False", "是否是ipad:False"}));
  EXPECT_TRUE(log.texts(engine::LogLevel::Error).empty());
}

}  // namespace
