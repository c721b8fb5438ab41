#pragma once
// The platform bridge: the "SDKCallback" node for the native answers and the native manager for
// the calls.
#include "SDKTools/AndroidNativeManager.h"
#include "SDKTools/ISDKController.h"
#include "SDKTools/SDKCallback.h"

#include "engine/core/Object.h"

class AndroidSDKController : public ISDKController {
 public:
  AndroidSDKController();

  void Init() override {}
  void OnBackPressed(std::function<void()> onSuc, std::function<void(const std::string&)> onCancel) override;
  void GotoMarket() override;
  void RealVerify() override {}

  SDKCallback* sdkCallback() const { return m_SDKCallback.get(); }

 private:
  engine::Ref<SDKCallback> m_SDKCallback;
  AndroidNativeManager m_AndroidNativeManager;
};
