/*
 * Sends each request to the bridge object by method name, through CallMethod. The bridge is
 * fetched at construction, the activity on the first call.
 */
#include "SDKTools/AndroidNativeManager.h"

#include "SDKTools/SDKCallback.h"

#include "engine/base/Log.h"

AndroidNativeManager::AndroidNativeManager() : m_nativeAdManager(engine::native::GetNativeManager()) {}

engine::native::Activity* AndroidNativeManager::GetActivity() {
  // A separate flag, because null is a valid answer: without it a run with no activity would
  // repeat the lookup on every call. It is static, so all instances share the result.
  if (!s_activityLooked) {
    s_activityLooked = true;
    s_activity = engine::native::CurrentActivity();
  }
  return s_activity;
}

void AndroidNativeManager::CallMethod(std::string_view methodName) {
  auto* activity = GetActivity();
  if (!activity || !m_nativeAdManager) return;
  activity->RunOnUiThread([&] { m_nativeAdManager->Call(methodName, *activity, SDKCallback::nodeName); });
}

void AndroidNativeManager::OnBackPressed() { CallMethod("onBackPressed"); }
void AndroidNativeManager::RealVerified() { CallMethod("realVerified"); }
void AndroidNativeManager::Login() { CallMethod("Login"); }
void AndroidNativeManager::ShowFloatWindow() { CallMethod("showFloatWindow"); }

void AndroidNativeManager::GotoMarket() {
  engine::log::Write(engine::LogLevel::Info, "GotoMarket!");
  CallMethod("gotoMarket");
}
