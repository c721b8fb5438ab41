/*
 * Answers screen questions from the engine's current size and model questions from the text passed
 * in; the two device questions without input log their answer and return false.
 */
#include "UtilityShared/DeviceInformation.h"

#include "UtilityShared/StringOf.h"
#include "engine/base/Log.h"
#include "engine/core/Screen.h"

#include <algorithm>
#include <array>
#include <utility>

namespace {

bool AnsweredFalse(std::string_view question) {
  engine::log::Write(engine::LogLevel::Info, std::string(question) + str::Of(false));
  return false;
}

bool ScreenIs(int width, int height) { return engine::Screen::width() == width && engine::Screen::height() == height; }

}  // namespace

float DeviceInformation::GetScalerMatch() {
  // The casts avoid integer division: 1920 x 1080 gives 1.7777778 and so 1, while 2048 x 1536
  // gives 1.33 and so 0.
  float aspect = static_cast<float>(engine::Screen::width()) / static_cast<float>(engine::Screen::height());
  return aspect >= 1.7777778f ? 1.0f : 0.0f;
}

bool DeviceInformation::isiPhoneX() { return AnsweredFalse("是否是iphoneX:"); }

bool DeviceInformation::isIpad() { return AnsweredFalse("是否是ipad:"); }

// The iPhone10 models are matched whole, as that prefix would also let in iPhone10,1.
bool DeviceInformation::CheckIsIphoneX(std::string_view modelStr) {
  // iPhone11,2 / 11,4 / 11,6 / 11,8 fall under the "iPhone11" prefix.
  return modelStr == "iPhone10,3" || modelStr == "iPhone10,6" || modelStr.starts_with("iPhone11") ||
         modelStr.starts_with("iPhone12");
}

bool DeviceInformation::CheckIsIpad(std::string_view modelStr) { return modelStr.starts_with("iPad"); }

bool DeviceInformation::EditorCheckIsIphoneX() { return ScreenIs(1125, 2436); }

bool DeviceInformation::EditorCheckIsIpad() {
  // Width and height must match in this order; only 1536 x 2048 is listed both ways round.
  constexpr std::array<std::pair<int, int>, 4> kSizes = {{{1536, 2048}, {2048, 2732}, {1668, 2224}, {2048, 1536}}};
  return std::any_of(kSizes.begin(), kSizes.end(), [](auto size) { return ScreenIs(size.first, size.second); });
}
