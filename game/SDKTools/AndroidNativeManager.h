#pragma once
// Calls into the native bridge object on the platform's UI thread. On the desktop there is no
// activity and no bridge object: the lookup failure is logged once and calls do nothing.
#include <string>
#include <string_view>

class AndroidNativeManager {
 public:
  AndroidNativeManager();

  // Handle of the current activity (null when there is none), looked up once.
  static void* GetActivity();
  static void* activity() { return GetActivity(); }
  void* nativeAdManager() const { return m_nativeAdManager; }

  void CallMethod(std::string_view methodName);
  void OnBackPressed();
  void RealVerified();
  void Login();
  void ShowFloatWindow();
  void GotoMarket();

 private:
  void* m_nativeAdManager = nullptr;
  static inline bool s_activityLooked = false;
  static inline void* s_activity = nullptr;
};
