/*
 * Routes the native side's named messages to actions that game code has set beforehand. Awake
 * binds the names to the handlers; the exit and login actions are one-shot, so each new request
 * must set its action again.
 */
#include "SDKTools/SDKCallback.h"

#include "SDKTools/ParseResult.h"

#include "engine/base/Log.h"
#include "engine/core/ReflectionJson.h"

ENGINE_REGISTER_COMPONENT(SDKCallback) {}

void SDKCallback::Awake() {
  Component::Awake();
  RegisterMessage("TestCallback", [this](const std::string& s) { TestCallback(s); });
  RegisterMessage("OnExitResult", [this](const std::string& s) { OnExitResult(s); });
  RegisterMessage("OnLoginResult", [this](const std::string& s) { OnLoginResult(s); });
}

void SDKCallback::SetExitCallback(std::function<void()> _onExitSuc,
                                  std::function<void(const std::string&)> _onExitFail) {
  onExitSuc = std::move(_onExitSuc);
  onExitFail = std::move(_onExitFail);
}

void SDKCallback::SetLoginCallback(std::function<void(const std::string&)> action) {
  onLoginResult = std::move(action);
}

void SDKCallback::TestCallback(const std::string& content) {
  engine::log::Write(engine::LogLevel::Info, "TestCallback:" + content);
}

void SDKCallback::OnExitResult(const std::string& result) {
  engine::log::Write(engine::LogLevel::Info, "OnExitResult : " + result);
  // Both actions move to locals and the members are emptied before either runs, so an action that
  // sets new callbacks does not have them wiped afterwards. The explicit nullptr matters because a
  // moved-from std::function has no guaranteed content.
  auto suc = std::move(onExitSuc);
  auto fail = std::move(onExitFail);
  onExitSuc = nullptr;
  onExitFail = nullptr;
  const auto parsed = ParseResult::FromJson(result);
  if (parsed && parsed->code == 0) {
    if (suc) suc();
  } else if (fail) {
    // An answer that does not parse is passed on raw, so the caller still gets some text.
    fail(parsed ? parsed->err : result);
  }
}

void SDKCallback::OnLoginResult(const std::string& result) {
  auto action = std::move(onLoginResult);
  onLoginResult = nullptr;
  if (action) action(result);
}
