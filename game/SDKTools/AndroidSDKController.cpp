/*
 * Creates the callback node on construction and passes requests on to the native manager.
 */
#include "SDKTools/AndroidSDKController.h"

#include "engine/core/Node.h"

AndroidSDKController::AndroidSDKController() {
  auto* node = engine::Node::Create(SDKCallback::nodeName);
  // The native side answers for the whole run, across scene loads.
  node->SetDontDestroyOnLoad();
  m_SDKCallback = node->AddComponent<SDKCallback>();
}

void AndroidSDKController::OnBackPressed(std::function<void()> onSuc,
                                         std::function<void(const std::string&)> onCancel) {
  // The callbacks go in before the native call, so an answer that arrives at once finds them in
  // place.
  if (auto* callback = m_SDKCallback.get()) callback->SetExitCallback(std::move(onSuc), std::move(onCancel));
  m_AndroidNativeManager.OnBackPressed();
}

void AndroidSDKController::GotoMarket() { m_AndroidNativeManager.GotoMarket(); }
