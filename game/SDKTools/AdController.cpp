/*
 * Empties the callbacks of one ad kind at a time, so dropping the video handlers leaves banner and
 * interstitial ones bound. A callback added to a kind needs its line here too, or it stays bound
 * after the manager moves on.
 */
#include "SDKTools/AdController.h"

void AdController::ReleaseBannerEvent() {
  onBannerAdLoaded = nullptr;
  onBannerAdFailedToLoad = nullptr;
  onBannerShowSuc = nullptr;
  onBannerShowFailed = nullptr;
  onBannerAdOpening = nullptr;
  onBannerAdClosed = nullptr;
  onBannerAdLeavingApplication = nullptr;
}

void AdController::ReleaseInterstitialEvent() {
  onInterstitialAdLoaded = nullptr;
  onInterstitialAdFailedToLoad = nullptr;
  onInterstitialAdSuc = nullptr;
  onInterstitialAdFail = nullptr;
  onInterstitialAdOpening = nullptr;
  onInterstitialAdClosed = nullptr;
  onInterstitialAdLeavingApplication = nullptr;
}

void AdController::ReleaseVideoEvent() {
  onVideoAdLoaded = nullptr;
  onVideoAdFailedToLoad = nullptr;
  onVideoAdOpening = nullptr;
  onVideoAdFailedToShow = nullptr;
  onVideoPlaySuc = nullptr;
  onVideoAdClosed = nullptr;
}
