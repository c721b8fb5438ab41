/*
 * Declares a login flow whose longer steps (terms, login, user upload) report through a callback
 * passed with each call, while the plain queries return their value directly.
 */
#pragma once
// A studio-wide login service; nothing implements it in this game.
#include <any>
#include <functional>
#include <string>

class ILoginCtrl {
 public:
  using ShowTermsFinish = std::function<void(bool accept)>;
  using AgreeTermsResult = std::function<void(const std::string& error)>;
  using LoginResult = std::function<void(const std::string& error, const std::any& loginResponse)>;
  using UpLoadUserInfoResult = std::function<void(const std::string& error)>;

  virtual ~ILoginCtrl() = default;
  virtual bool termsAgreed() const = 0;
  virtual std::string defaultUserName() const = 0;
  virtual void ShowTerms(ShowTermsFinish onFinish) = 0;
  virtual void AgreeTerms(AgreeTermsResult onFinish) = 0;
  // The response arrives as std::any, so the receiver must know the implementation's type to cast
  // it.
  virtual void Login(LoginResult onFinish) = 0;
  virtual void UpLoadUserInfo(const std::string& userName, UpLoadUserInfoResult onFinish) = 0;
  virtual std::string GetUUID() = 0;
};
