/*
 * Boots the game in two stages, then turns a stored level counter into battle screens. Awake
 * registers the instance, sets up the services and runs _OnCreate; Start reads the user's record
 * and opens the splash screen on a new root navigator. The counter lives in the preference store
 * and may run past the last level, so it is folded into the level cycle before LoadGame builds the
 * battle data for the derived class's EnterBattleScene. Notices and messages share one panel that
 * is made on first use.
 */
#include "SingleGame/Game.h"

#include "Common/AudioController.h"
#include "Common/Localization.h"
#include "Common/ResourceManager.h"
#include "Common/ViewPath.h"
#include "EngineUtilities/MainThread.h"
#include "SDKTools/AndroidSDKController.h"
#include "SDKTools/DataTracking.h"
#include "SingleGame/SplashSceneDisplayController.h"
#include "UtilityShared/GameDebug.h"
#include "engine/base/Log.h"
#include "engine/core/ReflectionJson.h"
#include "engine/core/Screen.h"
#include "engine/core/World.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/ui/EventSystem.h"

#include <fmt/format.h>

#include <climits>

ENGINE_REGISTER_COMPONENT(Game) { f("reporter", &Game::reporter); }

GameUser* Game::user() const {
  GameData* holder = data();
  return holder ? holder->gameUser() : nullptr;
}

engine::Node* Game::modelSceneParent() {
  if (!m_ModelSceneParent) m_ModelSceneParent = engine::Node::Create("ModelSceneParent");
  return m_ModelSceneParent.get();
}

int Game::curGuideStep() const { return engine::prefs::Default().GetInt(GuideStepKey, 0); }

void Game::set_curGuideStep(int value) { engine::prefs::Default().SetInt(GuideStepKey, value); }

// Keeps a count usable as a divisor and as an upper bound: 0 or -5 becomes 1, 1500 becomes
// mostLevels (1000), and 30 passes unchanged.
int Game::CheckedCount(int count, const char* name) {
  if (count > mostLevels) {
    GameDebug::LogError(fmt::format("{0}:{1} is above {2}; using {2}", name, count, mostLevels));
    return mostLevels;
  }
  if (count >= 1) return count;
  GameDebug::LogError(fmt::format("{0}:{1} is below 1; using 1", name, count));
  return 1;
}

int Game::maxLevel() {
  Game* game = Instance();
  BattleDataConfig* config = game ? game->battleDataConfig() : nullptr;
  // Without an instance or configuration the 0 passed here is below the range, so the result is 1,
  // with an error line on each call.
  return CheckedCount(config ? config->maxLevel : 0, "maxLevel");
}

int Game::curLevel() const {
  GameUser* player = user();
  return player ? player->level() : 0;
}

// -1 means that no counter has been stored yet; LoadCurLevelGame and NextLevel replace it with the
// user's level before doing arithmetic on it.
int Game::s_CurLevel() { return engine::prefs::Default().GetInt(CurLevelKey, -1); }

void Game::set_s_CurLevel(int value) { engine::prefs::Default().SetInt(CurLevelKey, value); }

NoticePanel* Game::noticePanel() {
  if (!m_NoticePanel) {
    auto prefab = ResourceManager::Load<NoticePanel>(ViewPath::NoticePanel);
    // The root navigator exists only once GameStart has run; a panel asked for earlier is created
    // without a parent.
    m_NoticePanel = prefab.Instantiate(m_RootViewControllerNav ? m_RootViewControllerNav->node() : nullptr);
    GameDebug::LogError("New Notice Panel");
  }
  return m_NoticePanel.get();
}

// An override must call this one too, since the settings, ad manager and SDK controller are
// private and are created nowhere else here; their getters return null until then.
void Game::PreInit() {
  MainThread::Init();
  m_GameSettting = std::make_shared<GameSetting>();
  m_GameSettting->Load();
  m_GameSettting->AddAudioSettingListener(AudioController::instance());
  m_AdManager = std::make_shared<AdManager>();
  m_SDKController = std::make_shared<AndroidSDKController>();
  m_SDKController->Init();
}

std::shared_ptr<LocalUserData> Game::GetLocalUserData() { return LocalUserData::LoadStored<LocalUserData>(maxLevel()); }

std::shared_ptr<BattleData> Game::GetBattleData(int level) {
  // The player list always gets one entry; without a user it holds a player with default values.
  auto battleData = std::make_shared<BattleData>();
  battleData->level = level;
  battleData->players = std::make_shared<std::vector<BattlePlayerData>>();
  BattlePlayerData player;
  if (GameUser* u = user()) {
    player.playerId = u->id();
    player.name = u->name();
  }
  battleData->players->push_back(player);
  return battleData;
}

void Game::Awake() {
  engine::Component::Awake();
  if (!_instance)
    _instance = this;
  else
    GameDebug::LogError("GameInstance Not null");
  PreInit();
  engine::Screen::SetSleepTimeout(engine::Screen::NeverSleep);
  // Runs before the configuration is read below, so a derived game can still prepare its
  // configuration in this hook.
  _OnCreate();
  // Both counts divide level numbers: a bad authored value is reported here, once, and used as 1.
  if (BattleDataConfig* config = battleDataConfig()) {
    // The checked value is written back, so later calls of maxLevel find it in range and don't
    // repeat the error line.
    config->maxLevel = CheckedCount(config->maxLevel, "maxLevel");
    config->loopMaxLevel = CheckedCount(config->loopMaxLevel, "loopMaxLevel");
  }
}

void Game::Start() {
  engine::Component::Start();
  GameStart();
  _OnFirstFrame();
}

void Game::GameStart() {
  engine::Time::SetTargetFrameRate(60);
  if (GameUser* u = user()) {
    // The saved record goes into the user before the splash screen loads; without a record the
    // user keeps its present values.
    if (auto record = GetLocalUserData()) u->Init(*record, maxLevel());
  }
  if (!engine::EventSystem::current()) engine::Node::Create("EventSystem")->AddComponent<engine::EventSystem>();
  m_DataTracking = std::make_shared<DataTracking>();
  m_DataTracking->GameStart(GetChannelId());
  auto* root = engine::Node::Create("DisplayControllerRoot");
  m_RootViewControllerNav = root->AddComponent<ViewControllerNav>();
  m_RootViewControllerNav->UIChangeAnimation =
      ResourceManager::Load<ViewControllerLoadAnimation>(ResourceManager::blackSceneLoadingAnimPath).Instantiate();
  m_RootViewControllerNav->LoadDisplay<SplashSceneDisplayController>(false);
}

ViewController* Game::LoadCurLevelGame(bool useDefaultLoadingAnim) {
  // First run: the counter starts from the user's level, which is 0 when there is no user.
  if (s_CurLevel() == -1) set_s_CurLevel(curLevel());
  const int levels = maxLevel();
  int level = s_CurLevel() % levels;
  // Levels count from 1, so a multiple of the count means the last level. With 30 levels, counter
  // 31 gives 1, while 60 gives remainder 0 and so 30.
  if (level == 0) level = levels;
  return LoadGame(level, useDefaultLoadingAnim);
}

void Game::NextLevel() {
  if (s_CurLevel() == -1) set_s_CurLevel(curLevel());
  // The counter never wraps: at the largest int it stays there.
  const int counter = s_CurLevel() == INT_MAX ? INT_MAX : s_CurLevel() + 1;
  set_s_CurLevel(counter);
  const int levels = maxLevel();
  int toPlay = counter % levels;
  // Logged before the fold below, so the last level of a cycle shows up as 0 in this line.
  GameDebug::Log(fmt::format("Next level:{0}  toPlayLevel:{1}", counter, toPlay));
  if (toPlay == 0) toPlay = levels;
  GameUser* player = user();
  // The user's level only rises. With 30 levels, counter 31 plays level 1 again and a user at
  // level 30 stays at 30.
  if (player && player->level() < toPlay) player->UpdateLevel(toPlay);
}

ViewController* Game::LoadGame(int level, bool useDefaultLoadingAnim) {
  // std::clamp needs its lower bound to be no greater than the upper one; maxLevel is at least 1,
  // so this holds while minLevel stays 1.
  level = std::clamp(level, minLevel, maxLevel());
  GameDebug::LogError(fmt::format("level:{0}", level));
  return EnterBattleScene(GetBattleData(level), useDefaultLoadingAnim);
}

ViewController* Game::LoadChosenLevel(int level) {
  // The counter takes the level as given, since only LoadGame clamps. A later NextLevel goes on
  // from this choice, not from the highest level reached.
  set_s_CurLevel(level);
  return LoadGame(level, true);
}

int Game::MapId2LoopMapId(int mapId, int loopMaxLevel) {
  loopMaxLevel = CheckedCount(loopMaxLevel, "loopMaxLevel");
  const int r = mapId % loopMaxLevel;  // truncating: keeps the sign of mapId
  // With loopMaxLevel 10, map 25 gives 5 and map 20 gives 10. Map 0 stays 0 and -3 stays -3,
  // because only positive multiples are moved to the end of the loop.
  const int loopMapId = (r == 0 && mapId > 0) ? loopMaxLevel : r;
  GameDebug::Log(fmt::format("mapId:{0} -> {1}   loopMaxLevel:{2}", mapId, loopMapId, loopMaxLevel));
  return loopMapId;
}

ViewController* Game::GetActiveScene() const {
  ViewController* top = m_RootViewControllerNav ? m_RootViewControllerNav->GetPeek() : nullptr;
  if (!top) engine::log::Error("activeScene == null!");
  return top;
}

ViewControllerNav* Game::GetActiveSceneNav() const {
  if (ViewController* active = GetActiveScene()) {
    if (auto* nav = active->node()->GetComponentInChildren<ViewControllerNav>()) return nav;
  }
  return m_RootViewControllerNav.get();
}

void Game::ClearModelScene() {
  engine::Node* parent = modelSceneParent();
  for (const auto& child : parent->children()) world().Destroy(child.get());
}

NoticePanel* Game::ShowNoticePanel(const std::string& content, Action onConfirm) {
  GameDebug::LogShowy("content：" + content);
  NoticePanel* panel = noticePanel();
  if (!panel) return nullptr;
  panel->Init(
      NoticePanelData(Localization::instance().GetValue("prompt"), content, "OK", "", std::move(onConfirm), Action()));
  return panel;
}

NoticePanel* Game::ShowNoticePanelWithTwoBtn(const std::string& content, Action onConfirm, Action onCancel) {
  GameDebug::LogShowy("content：" + content);
  NoticePanel* panel = noticePanel();
  if (!panel) return nullptr;
  panel->Init(NoticePanelData(Localization::instance().GetValue("prompt"), content, "OK",
                              Localization::instance().GetValue("cancel"), std::move(onConfirm), std::move(onCancel)));
  return panel;
}

void Game::ShowMsg(const std::string& msg) {
  GameDebug::LogShowy("msg:" + msg);
  if (NoticePanel* panel = noticePanel()) panel->Init(NoticePanelData(msg, true));
}

void Game::HideMsg() {
  // Reads the field instead of calling noticePanel(), so hiding a message never creates the panel.
  if (NoticePanel* panel = m_NoticePanel.get()) panel->HideMsg();
}

void Game::ShowTips(const std::string& content) {
  if (m_Tips) return;
  ScaleTips* tips = ResourceManager::Load<ScaleTips>(ResourceManager::scaleTips).Instantiate(node());
  if (!tips) return;
  // Set before SetContent receives the callback that clears it, so that the reset comes last even
  // if the callback runs at once.
  m_Tips = tips;
  engine::Ref<Game> self(this);
  // The tip or the shell may be gone when the callback runs, so both are held as Refs and tested
  // first. Clearing m_Tips is what lets the next tip appear.
  tips->SetContent(content, [self, tips = engine::Ref<ScaleTips>(tips)] {
    if (tips) tips->world().Destroy(tips->node());
    if (self) self->m_Tips = nullptr;
  });
}
