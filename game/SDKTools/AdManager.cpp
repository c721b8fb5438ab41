/*
 * Shows ads through one controller per kind and moves on to the next after a result. A video or
 * interstitial request stores the caller's callbacks, the controller plays the ad, and its events
 * come back through handlers made by Bind; a result handler runs the matching callback and steps
 * to the next controller, which is asked to load at once. Init must come first, since until then
 * the video and interstitial indices are NotInitIndex and select no controller. The three kinds
 * share the controller list but keep separate indices and handlers.
 */
#include "SDKTools/AdManager.h"

#include "EngineUtilities/DoActionDelay.h"
#include "UtilityShared/GameDebug.h"

#include "engine/base/Log.h"
#include "engine/core/World.h"
#include "engine/platform/PreferenceStore.h"

#include <fmt/format.h>
#include <random>

namespace {

// Both bounds of the distribution are inclusive, hence count - 1: a count of 3 gives 0, 1 or 2.
// The early return keeps an empty range from reaching it as 0 to -1.
int UniformIndex(int count) {
  if (count <= 0) return 0;
  static std::mt19937 engine{std::random_device{}()};
  return std::uniform_int_distribution<int>(0, count - 1)(engine);
}

// The next place in a list of `count`, from any index (a negative one included).
int NextIndex(int index, int count) { return ((index + 1) % count + count) % count; }

// Runs the caller's action at most once per request.
template <class F, class... Args>
void RunOnce(F& action, Args&&... args) {
  // Moved out and cleared before the call, so a callback that starts a new request can store a
  // fresh action here without it being wiped afterwards.
  auto run = std::move(action);
  action = nullptr;
  if (run) run(std::forward<Args>(args)...);
}

// The platform's ordinary log, written as given: these lines are not the game's diagnostics.
void Info(std::string_view text) { engine::log::Write(engine::LogLevel::Info, text); }

}  // namespace

AdManager::AdManager(std::vector<std::shared_ptr<AdController>> controllers)
    : m_AdControllers(std::move(controllers)) {}

// Lets a plain callback reach a private member function: the cell behind m_Alive supplies the
// manager's address, and lock() fails once the manager has dropped it.
template <class... Args>
std::function<void(Args...)> AdManager::Bind(void (AdManager::*handler)(Args...)) {
  return [alive = std::weak_ptr<AdManager*>(m_Alive), handler](Args... args) {
    if (auto self = alive.lock()) ((*self)->*handler)(args...);
  };
}

// An absent entry reads as NotInitIndex, which is how Init tells a first run from a stored place.
int AdManager::curBannerIndex() const { return engine::prefs::Default().GetInt(BannerIndexKey, NotInitIndex); }

void AdManager::set_curBannerIndex(int index) { engine::prefs::Default().SetInt(BannerIndexKey, index); }

void AdManager::Init() {
  for (auto& c : m_AdControllers) c->Init();
  const int count = static_cast<int>(m_AdControllers.size());
  auto pick = [&] { return randomIndex ? randomIndex(count) : UniformIndex(count); };
  // Only unset indices are picked, so calling Init again keeps the places, and a banner place from
  // an earlier run wins over a random one. Videos and interstitials are not loaded here; each
  // needs its own first load call.
  if (m_CurVideoIndex == NotInitIndex) m_CurVideoIndex = pick();
  if (m_CurInterstitialIndex == NotInitIndex) m_CurInterstitialIndex = pick();
  if (curBannerIndex() == NotInitIndex) set_curBannerIndex(pick());
  const int banner = curBannerIndex();
  if (InRange(banner, m_AdControllers.size())) m_AdControllers[static_cast<std::size_t>(banner)]->LoadBanner();
}

// ---- rewarded video -------------------------------------------------------------------------

AdController* AdManager::ControllerAt(int index, std::string_view indexName) {
  if (InRange(index, m_AdControllers.size())) return m_AdControllers[static_cast<std::size_t>(index)].get();
  ReportOutOfRange(index, indexName);
  return nullptr;
}

void AdManager::ReportOutOfRange(int index, std::string_view indexName) const {
  GameDebug::LogError(
      fmt::format("out of range,{}:{}   m_AdControllers.Count:{}", indexName, index, m_AdControllers.size()));
}

// The member pointer limits the release to one ad kind, as the same controller may still be
// serving another. A lone controller keeps its handlers and index. With 3 controllers index 2
// wraps to 0, and an unset -1 also becomes 0 with nothing to release.
void AdManager::Rotate(int& index, void (AdController::*releaseEvents)()) {
  const int count = static_cast<int>(m_AdControllers.size());
  if (count <= 1) return;
  if (InRange(index, m_AdControllers.size()))
    (m_AdControllers[static_cast<std::size_t>(index)].get()->*releaseEvents)();
  index = NextIndex(index, count);
}

AdController* AdManager::VideoController() { return ControllerAt(m_CurVideoIndex, "m_CurVideoIndex"); }

void AdManager::RegisterVideoEvents(AdController& c) {
  c.onVideoAdLoaded = Bind(&AdManager::OnVideoAdLoaded);
  c.onVideoAdFailedToLoad = Bind(&AdManager::OnVideoAdFailedToLoad);
  c.onVideoAdOpening = Bind(&AdManager::OnVideoAdOpening);
  c.onVideoAdFailedToShow = Bind(&AdManager::OnVideoAdFailedToShow);
  c.onVideoPlaySuc = Bind(&AdManager::OnVideoAdUserEarnedReward);
  c.onVideoAdClosed = Bind(&AdManager::OnVideoAdClosed);
}

// Binds the handlers anew on every load, because Rotate empties those of the controller it leaves.
void AdManager::LoadVideoAd() {
  auto* c = VideoController();
  if (!c) return;
  c->LoadVideoAd();
  RegisterVideoEvents(*c);
}

void AdManager::PlayVideoAd(std::function<void()> onSuc, std::function<void()> onSkip,
                            std::function<void(const std::string&)> onFail) {
  // All request state is in place before the controller is asked to play, so a result delivered
  // during that call finds the right callbacks.
  m_GetVideoRes = false;
  m_BeginPlayVideoTime = engine::Time::time();
  m_OnVideoPlaySuc = std::move(onSuc);
  m_OnVideoClosed = std::move(onSkip);
  m_OnVideoPlayFailed = std::move(onFail);
  if (auto* c = VideoController()) c->PlayVideoAd();
  DoActionDelay::DelayAction(videoTimeOutSec, Bind(&AdManager::CheckVideoTimeOut));
}

// Each play queues its own check, so an old one can fire during a newer play. With a 30 s limit
// and plays at 0 and 20, the check due at 30 sees only 10 s elapsed and returns; the one due at 50
// decides.
void AdManager::CheckVideoTimeOut() {
  // The game clock stands still in the background, so a video that pauses the game never times out.
  if (m_GetVideoRes || engine::Time::time() - m_BeginPlayVideoTime < videoTimeOutSec) return;
  GameDebug::LogError("播放广告没有返回");
  NextVideoController();
}

void AdManager::OnVideoAdLoaded(const std::string&) { Info("OnVideoAdLoaded event received"); }

// Load results are only logged; the index moves on play results and the time-out.
void AdManager::OnVideoAdFailedToLoad(const std::string& message) {
  GameDebug::LogError("OnVideoAdFailedToLoad event received with message: " + message);
}

void AdManager::OnVideoAdOpening() { Info("OnVideoAdOpening event received"); }

void AdManager::OnVideoAdFailedToShow(const std::string& message) {
  Info("OnVideoAdFailedToShow event received with message: " + message);
  RunOnce(m_OnVideoPlayFailed, message);
  NextVideoController();
}

void AdManager::OnVideoAdUserEarnedReward(const std::string& message) {
  Info("OnUserEarnedReward event received for " + message);
  RunOnce(m_OnVideoPlaySuc);
  NextVideoController();
}

void AdManager::OnVideoAdClosed() {
  Info("OnVideoAdClosed event received");
  // m_GetVideoRes is set once a result has been handled. A lone controller keeps its handlers
  // after the reward, so its close event can still arrive and must not count as a skip.
  if (m_GetVideoRes)
    Info("Video play suc ,ignore close event");
  else
    RunOnce(m_OnVideoClosed);
  NextVideoController();
}

void AdManager::NextVideoController() {
  // Marks the request as answered for whichever outcome led here, which makes a time-out check
  // still in the queue return early.
  m_GetVideoRes = true;
  Rotate(m_CurVideoIndex, &AdController::ReleaseVideoEvent);
  LoadVideoAd();
}

// ---- interstitial ---------------------------------------------------------------------------

AdController* AdManager::InterstitialController() {
  return ControllerAt(m_CurInterstitialIndex, "m_CurInterstitialIndex");
}

void AdManager::RegisterInterstitialEvents(AdController& c) {
  c.onInterstitialAdLoaded = Bind(&AdManager::OnInterstitialAdLoaded);
  c.onInterstitialAdFailedToLoad = Bind(&AdManager::OnInterstitialAdFailedToLoad);
  c.onInterstitialAdSuc = Bind(&AdManager::OnInterstitialAdSuc);
  c.onInterstitialAdFail = Bind(&AdManager::OnInterstitialAdFailedToShow);
  c.onInterstitialAdOpening = Bind(&AdManager::OnInterstitialAdOpened);
  c.onInterstitialAdClosed = Bind(&AdManager::OnInterstitialAdClosed);
  c.onInterstitialAdLeavingApplication = Bind(&AdManager::OnInterstitialAdLeavingApplication);
}

void AdManager::LoadInterstitialAd() {
  auto* c = InterstitialController();
  if (!c) return;
  c->LoadInterstitialAd();
  RegisterInterstitialEvents(*c);
}

void AdManager::ShowInterstitialAd(std::function<void()> onSuc, std::function<void()> onSkip,
                                   std::function<void(const std::string&)> onFail) {
  m_OnInterstitialPlaySuc = std::move(onSuc);
  m_OnInterstitialClosed = std::move(onSkip);
  m_OnInterstitialPlayFailed = std::move(onFail);
  m_ShowInterititialSuc = false;
  if (auto* c = InterstitialController()) c->ShowInterstitialAd();
}

void AdManager::HideInterstitialAd() {
  if (auto* c = InterstitialController()) c->HideInterstitialAd();
}

void AdManager::OnInterstitialAdLoaded(const std::string&) { Info("OnInterstitialAdLoaded event received"); }

void AdManager::OnInterstitialAdFailedToLoad(const std::string& message) {
  Info("OnInterstitialAdFailedToLoad event received with message: " + message);
}

void AdManager::OnInterstitialAdSuc(const std::string&) {
  Info("OnInterstitialAdSuc event received");
  m_ShowInterititialSuc = true;
  // Steps on before running the callback, so a callback that shows another interstitial reaches
  // the next controller.
  NextInterstitialConrtoller();
  RunOnce(m_OnInterstitialPlaySuc);
}

void AdManager::OnInterstitialAdFailedToShow(const std::string& message) {
  Info("OnInterstitialAdFailedToShow event received");
  NextInterstitialConrtoller();
  RunOnce(m_OnInterstitialPlayFailed, message);
}

void AdManager::OnInterstitialAdOpened(const std::string&) { Info("OnInterstitialAdOpened event received"); }

void AdManager::OnInterstitialAdClosed(const std::string&) {
  Info("OnInterstitialAdClosed event received");
  NextInterstitialConrtoller();
  // The success flag separates a close after a shown ad from a skip; ShowInterstitialAd resets it
  // for each request.
  if (m_ShowInterititialSuc)
    Info("InterstitialAd showed suc,ignore close event");
  else
    RunOnce(m_OnInterstitialClosed);
}

void AdManager::OnInterstitialAdLeavingApplication(const std::string&) {
  Info("OnInterstitialAdLeavingApplication event received");
}

void AdManager::NextInterstitialConrtoller() {
  Rotate(m_CurInterstitialIndex, &AdController::ReleaseInterstitialEvent);
  LoadInterstitialAd();
}

// ---- banner ---------------------------------------------------------------------------------

void AdManager::RegisterBannerEvents(AdController& c) {
  c.onBannerAdLoaded = Bind(&AdManager::OnBannerAdLoaded);
  c.onBannerAdFailedToLoad = Bind(&AdManager::OnBannerAdFailedToLoad);
  c.onBannerShowSuc = Bind(&AdManager::OnBannerShowSuc);
  c.onBannerShowFailed = Bind(&AdManager::OnBannerShowFailed);
  c.onBannerAdOpening = Bind(&AdManager::OnBannerAdOpened);
  c.onBannerAdClosed = Bind(&AdManager::OnBannerAdClosed);
  c.onBannerAdLeavingApplication = Bind(&AdManager::OnBannerAdLeavingApplication);
}

void AdManager::ShowBanner() {
  if (m_AdControllers.empty()) return;
  int index = curBannerIndex();
  // A place stored by an earlier run can exceed a list that is now shorter: 5 with 3 controllers
  // becomes 5 % 3 = 2 and is saved. An unset -1 passes this test and is refused by ControllerAt.
  if (index >= static_cast<int>(m_AdControllers.size())) {
    ReportOutOfRange(index, "curBannerIndex");
    index %= static_cast<int>(m_AdControllers.size());
    set_curBannerIndex(index);
  }
  auto* c = ControllerAt(index, "curBannerIndex");
  if (!c) return;
  RegisterBannerEvents(*c);
  c->ShowBanner();
}

void AdManager::HideBanner() {
  if (auto* c = ControllerAt(curBannerIndex(), "curBannerIndex")) c->HideBanner();
  NextBannerController();
}

void AdManager::OnBannerAdLoaded(const std::string&) { Info("OnBannerAdLoaded event received"); }

void AdManager::OnBannerAdFailedToLoad(const std::string& message) {
  GameDebug::LogError("OnBannerAdFailedToLoad event received with message: " + message);
}

void AdManager::OnBannerShowSuc(const std::string&) { NextBannerController(); }

void AdManager::OnBannerShowFailed(const std::string&) { NextBannerController(); }

void AdManager::OnBannerAdOpened(const std::string&) { GameDebug::LogError("OnBannerAdOpened event received"); }

void AdManager::OnBannerAdClosed(const std::string&) {
  Info("OnBannerAdClosed event received");
  NextBannerController();
}

void AdManager::OnBannerAdLeavingApplication(const std::string&) {
  Info("OnBannerAdLeavingApplication event received");
}

// Works on a copy of the stored index, so the new place has to be written back after Rotate. With
// one controller nothing is written and the same controller is asked to load again.
void AdManager::NextBannerController() {
  int index = curBannerIndex();
  if (m_AdControllers.size() > 1) {
    Rotate(index, &AdController::ReleaseBannerEvent);
    set_curBannerIndex(index);
  }
  // Preload the next network's banner, so the next show finds one ready.
  if (InRange(index, m_AdControllers.size())) m_AdControllers[static_cast<std::size_t>(index)]->LoadBanner();
}

void AdManager::Release() {
  for (auto& c : m_AdControllers) c->Release();
}
