#pragma once
// The application shell: the one component that starts the game, holds its services (settings,
// audio hook-up, ads, the platform bridge, event tracking, the player's data, the root navigator)
// and owns the level progression. Exactly one lives for the whole run; a game derives its own.
#include "Common/ViewController.h"
#include "Common/ViewControllerNav.h"
#include "GameCommon/GameSetting.h"
#include "GameCommon/NoticePanel.h"
#include "GameCommon/ScaleTips.h"
#include "SDKTools/AdManager.h"
#include "SDKTools/IDataTracking.h"
#include "SDKTools/ILoginCtrl.h"
#include "SDKTools/ISDKController.h"
#include "SingleGame/BattleData.h"
#include "SingleGame/BattleDataConfig.h"
#include "SingleGame/GameData.h"
#include "SingleGame/GameUser.h"
#include "SingleGame/LocalUserData.h"
#include "engine/core/Component.h"
#include "engine/core/Node.h"
#include "engine/core/Reflection.h"

#include <functional>
#include <memory>
#include <string>

class Game : public engine::Component {
  ENGINE_COMPONENT(Game, engine::Component)
 public:
  using Action = std::function<void()>;

  static constexpr int maxGuideStep = 1;
  static inline const std::string GuideStepKey = "GuideStep";
  static inline const std::string LocalUserDataKey = "LocalUserData";
  static inline const std::string CurLevelKey = "CurLevel";

 private:
  // The shell's state, in the framework's field order.
  static inline engine::Ref<Game> _instance;
  std::shared_ptr<GameSetting> m_GameSettting;
  engine::Ref<ViewControllerNav> m_RootViewControllerNav;
  std::shared_ptr<GameData> m_Data;
  std::shared_ptr<ILoginCtrl> m_LoginCtrl;
  std::shared_ptr<ISDKController> m_SDKController;
  std::shared_ptr<AdManager> m_AdManager;
  std::shared_ptr<IDataTracking> m_DataTracking;
  engine::Ref<engine::Node> m_ModelSceneParent;

 public:
  // An on-screen log viewer slot; this game sets none.
  engine::Ref<engine::Component> reporter;
  static inline int minLevel = 1;

 private:
  engine::Ref<NoticePanel> m_NoticePanel;
  engine::Ref<ScaleTips> m_Tips;

 public:
  static Game* Instance() { return _instance.get(); }

  GameSetting* gameSetting() const { return m_GameSettting.get(); }
  ViewControllerNav* rootNav() const { return m_RootViewControllerNav.get(); }
  // The user of `data`, or none.
  GameUser* user() const;
  ILoginCtrl* loginCtrl() const { return m_LoginCtrl.get(); }
  ISDKController* SdkController() const { return m_SDKController.get(); }
  AdManager* adManager() const { return m_AdManager.get(); }
  IDataTracking* dataTracking() const { return m_DataTracking.get(); }
  // Created on first read as "ModelSceneParent".
  engine::Node* modelSceneParent();
  int curGuideStep() const;
  void set_curGuideStep(int value);
  // The instance's level count, at least 1; 1 without an instance or a configuration.
  static int maxLevel();
  int curLevel() const;
  // Counts every level advanced over the life of the install (-1 before the first level).
  static int s_CurLevel();
  static void set_s_CurLevel(int value);
  // Loaded and placed under the root navigator on first use.
  NoticePanel* noticePanel();

  // Overridable, in this order.
  virtual GameData* data() const { return m_Data.get(); }
  virtual void set_data(std::shared_ptr<GameData> value) { m_Data = std::move(value); }
  virtual BattleDataConfig* battleDataConfig() const = 0;
  virtual void PreInit();
  virtual std::shared_ptr<LocalUserData> GetLocalUserData();
  virtual void _OnCreate() {}
  virtual void _OnFirstFrame() {}
  virtual std::shared_ptr<BattleData> GetBattleData(int level);
  // Shows the battle screen for `battleData` and returns it.
  virtual ViewController* EnterBattleScene(std::shared_ptr<BattleData> battleData, bool useDefaultLoadingAnim) = 0;

  // Registers the instance, sets the services up and keeps the screen awake.
  void Awake() override;
  // GameStart, then the game's own first-frame work.
  void Start() override;

  void GameStart();
  std::string GetChannelId() const { return "Android"; }
  ViewController* LoadCurLevelGame() { return LoadCurLevelGame(true); }
  // Enters the counter's level folded into 1..maxLevel.
  ViewController* LoadCurLevelGame(bool useDefaultLoadingAnim);
  // Advances the counter and raises the user's level when the next level is new to them.
  void NextLevel();
  // Enters `level` clamped to minLevel..maxLevel.
  ViewController* LoadGame(int level, bool useDefaultLoadingAnim);
  // Plays `level` as if the player had picked it from the level list: the counter becomes the
  // level, then the level is entered.
  ViewController* LoadChosenLevel(int level);
  // The authored map for a level number: the level looped over 1..loopMaxLevel (0 and negatives
  // keep their remainder); a count below 1 is reported and used as 1.
  static int MapId2LoopMapId(int mapId, int loopMaxLevel);
  // The root navigator's top screen; none (after an error line) when there is none.
  ViewController* GetActiveScene() const;
  // The first navigator inside the active screen, else the root navigator.
  ViewControllerNav* GetActiveSceneNav() const;
  void ClearModelScene();
  NoticePanel* ShowNoticePanel(const std::string& content) { return ShowNoticePanel(content, Action()); }
  NoticePanel* ShowNoticePanel(const std::string& content, Action onConfirm);
  NoticePanel* ShowNoticePanelWithTwoBtn(const std::string& content, Action onConfirm, Action onCancel);
  void ShowMsg(const std::string& msg);
  void HideMsg();
  // Does nothing while a tip is on screen.
  void ShowTips(const std::string& content);

 protected:
  // Level counts size the star list and the level list: no cycle is longer than this.
  static constexpr int mostLevels = 1000;
  // A level count read from the configuration: outside 1..mostLevels it is reported once per read
  // and used as the nearest end.
  static int CheckedCount(int count, const char* name);
};
