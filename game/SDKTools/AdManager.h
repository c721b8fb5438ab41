#pragma once
// Rewarded videos, interstitials and banners spread over a list of ad networks: each kind keeps
// its own place in the list and moves to the next network after every shown ad, whatever came of
// it. The banner's place lives in the preference store ("BannerAdIndex"), so it survives restarts.
#include "SDKTools/AdController.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class AdManager {
 public:
  static constexpr int NotInitIndex = -1;
  static inline const std::string BannerIndexKey = "BannerAdIndex";

  AdManager() = default;
  explicit AdManager(std::vector<std::shared_ptr<AdController>> controllers);

  float videoTimeOutSec = 30;

  int curBannerIndex() const;
  void set_curBannerIndex(int index);
  int curVideoIndex() const { return m_CurVideoIndex; }
  int curInterstitialIndex() const { return m_CurInterstitialIndex; }

  void Init();
  void LoadVideoAd();
  void PlayVideoAd(std::function<void()> onSuc, std::function<void()> onSkip,
                   std::function<void(const std::string&)> onFail);
  void LoadInterstitialAd();
  void ShowInterstitialAd(std::function<void()> onSuc, std::function<void()> onSkip,
                          std::function<void(const std::string&)> onFail);
  void HideInterstitialAd();
  void ShowBanner();
  void HideBanner();
  void Release();

  // Picks indices for Init; tests replace it. Returns a value in [0, count), 0 for an empty range.
  std::function<int(int count)> randomIndex;

 private:
  // The controller at `index`; null after the out-of-range report naming `indexName`.
  AdController* ControllerAt(int index, std::string_view indexName);
  void ReportOutOfRange(int index, std::string_view indexName) const;
  // With more than one controller: forget the handlers of one kind on the current one and move on.
  void Rotate(int& index, void (AdController::*releaseEvents)());
  AdController* VideoController();
  AdController* InterstitialController();
  void CheckVideoTimeOut();
  void OnVideoAdLoaded(const std::string& message);
  void OnVideoAdFailedToLoad(const std::string& message);
  void OnVideoAdOpening();
  void OnVideoAdFailedToShow(const std::string& message);
  void OnVideoAdUserEarnedReward(const std::string& message);
  void OnVideoAdClosed();
  void NextVideoController();
  void OnInterstitialAdLoaded(const std::string& message);
  void OnInterstitialAdFailedToLoad(const std::string& message);
  void OnInterstitialAdSuc(const std::string& message);
  void OnInterstitialAdFailedToShow(const std::string& message);
  void OnInterstitialAdOpened(const std::string& message);
  void OnInterstitialAdClosed(const std::string& message);
  void OnInterstitialAdLeavingApplication(const std::string& message);
  void NextInterstitialConrtoller();
  void OnBannerAdLoaded(const std::string& message);
  void OnBannerAdFailedToLoad(const std::string& message);
  void OnBannerShowSuc(const std::string& message);
  void OnBannerShowFailed(const std::string& message);
  void OnBannerAdOpened(const std::string& message);
  void OnBannerAdClosed(const std::string& message);
  void OnBannerAdLeavingApplication(const std::string& message);
  void NextBannerController();
  static bool InRange(int index, std::size_t count) { return index >= 0 && static_cast<std::size_t>(index) < count; }
  void RegisterVideoEvents(AdController& controller);
  void RegisterInterstitialEvents(AdController& controller);
  void RegisterBannerEvents(AdController& controller);

  std::vector<std::shared_ptr<AdController>> m_AdControllers;
  int m_CurVideoIndex = NotInitIndex;
  int m_CurInterstitialIndex = NotInitIndex;
  std::function<void(const std::string&)> m_OnVideoPlayFailed;
  std::function<void()> m_OnVideoClosed;
  std::function<void()> m_OnVideoPlaySuc;
  bool m_GetVideoRes = false;
  float m_BeginPlayVideoTime = 0;
  std::function<void(const std::string&)> m_OnInterstitialPlayFailed;
  std::function<void()> m_OnInterstitialClosed;
  std::function<void()> m_OnInterstitialPlaySuc;
  bool m_ShowInterititialSuc = false;
  // Handlers left on a controller and time-out checks still queued hold it weakly: once the
  // manager is gone they do nothing.
  std::shared_ptr<AdManager*> m_Alive = std::make_shared<AdManager*>(this);
  template <class... Args>
  std::function<void(Args...)> Bind(void (AdManager::*handler)(Args...));
};
