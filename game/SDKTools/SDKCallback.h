#pragma once
// Receives the native side's answers as named messages ("TestCallback", "OnExitResult",
// "OnLoginResult") on the scene node "SDKCallback".
#include "engine/core/Component.h"
#include "engine/core/Reflection.h"

#include <functional>
#include <string>

class SDKCallback : public engine::Component {
  ENGINE_COMPONENT(SDKCallback, engine::Component)
 public:
  static inline const std::string nodeName = "SDKCallback";

  std::function<void()> onExitSuc;
  std::function<void(const std::string&)> onExitFail;
  std::function<void(const std::string&)> onLoginResult;

  void SetExitCallback(std::function<void()> _onExitSuc, std::function<void(const std::string&)> _onExitFail);
  void SetLoginCallback(std::function<void(const std::string&)> action);

  void TestCallback(const std::string& content);
  // The answer is a ParseResult in JSON: code 0 runs onExitSuc, anything else (or an answer that
  // does not read) runs onExitFail with the error text. Both actions are cleared either way.
  void OnExitResult(const std::string& result);
  // Runs the login action once.
  void OnLoginResult(const std::string& result);

  void Awake() override;
};
