#pragma once
// What the game holds of the phone's platform side.
#include <functional>
#include <string>

class ISDKController {
 public:
  virtual ~ISDKController() = default;
  virtual void Init() = 0;
  virtual void OnBackPressed(std::function<void()> onSuc, std::function<void(const std::string&)> onCancel) = 0;
  virtual void GotoMarket() = 0;
  virtual void RealVerify() = 0;
};
