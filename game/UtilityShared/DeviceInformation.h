#pragma once
// Screen-shape and device-model questions.
#include <string_view>

class DeviceInformation {
 public:
  // 1 for screens of 16:9 or wider (width / height), else 0: the canvas scaler's match value.
  static float GetScalerMatch();
  // Always false on this platform; each read notes the answer in the information log.
  static bool isiPhoneX();
  static bool isIpad();
  static bool CheckIsIphoneX(std::string_view modelStr);
  static bool CheckIsIpad(std::string_view modelStr);
  // The same questions answered from the screen size, for desktop runs.
  static bool EditorCheckIsIphoneX();
  static bool EditorCheckIsIpad();
};
