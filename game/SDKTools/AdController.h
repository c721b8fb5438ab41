/*
 * Sets the contract between the ad manager and a network: the manager fills in the callbacks and
 * asks for loads and shows, and the network answers by calling them. Each ad kind has its own
 * callbacks and its own method to empty them.
 */
#pragma once
// One advertising network behind the ad manager. Implementations deliver their events on the
// main thread.
#include <functional>
#include <string>

class AdController {
 public:
  using Message = std::function<void(const std::string&)>;
  using Action = std::function<void()>;

  virtual ~AdController() = default;

  virtual void Init() = 0;
  virtual void LoadVideoAd() = 0;
  virtual void PlayVideoAd() = 0;
  virtual void LoadInterstitialAd() = 0;
  virtual void ShowInterstitialAd() = 0;
  virtual void HideInterstitialAd() = 0;
  virtual void ShowBanner() = 0;
  virtual void HideBanner() = 0;
  virtual void Release() = 0;

  // A callback may be empty, before registration or after its kind is released, and calling an
  // empty std::function throws, so implementations must test it first.
  Message onBannerAdLoaded;
  Message onBannerAdFailedToLoad;
  Message onBannerShowSuc;
  Message onBannerShowFailed;
  Message onBannerAdOpening;
  Message onBannerAdClosed;
  Message onBannerAdLeavingApplication;

  Message onInterstitialAdLoaded;
  Message onInterstitialAdFailedToLoad;
  Message onInterstitialAdSuc;
  Message onInterstitialAdFail;
  Message onInterstitialAdOpening;
  Message onInterstitialAdClosed;
  Message onInterstitialAdLeavingApplication;

  Message onVideoAdLoaded;
  Message onVideoAdFailedToLoad;
  // Opening and closing carry no message, unlike the other video events.
  Action onVideoAdOpening;
  Message onVideoAdFailedToShow;
  Message onVideoPlaySuc;  // the reward
  Action onVideoAdClosed;

  virtual bool IsVideoReady() const = 0;
  virtual bool IsInterstitialReady() const = 0;
  void ReleaseBannerEvent();
  void ReleaseInterstitialEvent();
  void ReleaseVideoEvent();
  virtual void LoadBanner() = 0;
};
