#pragma once
// The screen of a level: builds the level scene and its controller, opens the HUD on a navigator of
// its own and, when the level ends, books the reward and opens the result screen. Retry and next
// level reload this same screen, which tears the old level down first.
#include "Common/ViewController.h"
#include "Common/ViewControllerNav.h"
#include "SingleGame/BattleData.h"
#include "SingleGame/BattleMainUI.h"
#include "SingleGame/BattleResult.h"
#include "SingleGame/BattleUIViewController.h"

#include "engine/core/Reflection.h"

#include <cstdint>
#include <memory>
#include <string>

class Battle3DScene;
class BattleController;

class BattleSceneViewController : public ViewController {
  ENGINE_COMPONENT(BattleSceneViewController, ViewController)
 public:
  engine::Ref<ViewControllerNav> m_DisplayControllerNav;
  engine::Ref<BattleController> m_Controller;
  engine::Ref<Battle3DScene> m_3DScene;
  std::shared_ptr<BattleData> m_Data;

  // Created on first use, with the main screens' transition when it loads.
  ViewControllerNav* battleSceneNav();
  BattleController* battleController() const;
  int mapId() const;

  void Init(std::shared_ptr<BattleData> data) { m_Data = std::move(data); }
  static void PlayMusic(const std::string& path);
  void PlayBattleMusic();
  void GotoResultScene(std::shared_ptr<BattleResult> result);

  virtual void CreateUI();
  virtual Battle3DScene* GenBattle3DScene();
  virtual BattleController* NewBattleController() = 0;
  virtual void InitBattle(std::shared_ptr<BattleData> data, std::int64_t myPlayerId) = 0;
  virtual void ShowResult(std::shared_ptr<BattleResult> result);

  void WillLoadView(LoadCompletion completion) override;
  void WillHideView() override;
  void DidLoadView() override;
  void OnLoadedViewEnd() override;
  void OnViewDelete() override { ViewController::OnViewDelete(); }

 protected:
  void Create3DScene();
  // Replaces the controller, puts the scene under it and hands it the data.
  void InitBattle(std::shared_ptr<BattleData> data);
  // Destroys every child of the screen at once.
  void ClearAll();
  // Opens the HUD screen T on the screen's navigator and, before its view callbacks, makes its
  // panel for the controller with T as the panel's listener. None without a panel.
  template <class T>
  BattleMainUI* LoadBattleUI() {
    T* ui = battleSceneNav()->LoadDisplay<T>();
    BattleMainUI* panel = ui ? ui->Init(battleController()) : nullptr;
    if (panel) panel->set_uiListener(ui);
    return panel;
  }
};
