#pragma once
// Calls into the platform's bridge object on the activity's UI thread; the answers come back as
// named messages to the "SDKCallback" node. The activity and the bridge object are looked up
// once.
#include "engine/platform/DesktopServices.h"

#include <string_view>

class AndroidNativeManager {
 public:
  AndroidNativeManager();

  // The current activity (null when there is none), looked up on first use.
  static engine::native::Activity* GetActivity();
  static engine::native::Activity* activity() { return GetActivity(); }
  engine::native::Bridge* nativeAdManager() const { return m_nativeAdManager; }

  // Without an activity or a bridge object nothing happens.
  void CallMethod(std::string_view methodName);
  void OnBackPressed();
  void RealVerified();
  void Login();
  void ShowFloatWindow();
  void GotoMarket();

 private:
  engine::native::Bridge* m_nativeAdManager = nullptr;
  static inline bool s_activityLooked = false;
  static inline engine::native::Activity* s_activity = nullptr;
};
