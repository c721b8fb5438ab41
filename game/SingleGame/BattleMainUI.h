#pragma once
// Base of the HUD panel over a running level: the controller shown, the level number, the home and
// battle object sets, floating numbers and the buttons, which it reports to its listener.
#include "Common/PanelCommon.h"
#include "SingleGame/IBattleMainUI.h"

#include "engine/core/Reflection.h"
#include "engine/math/Vector.h"

#include <vector>

namespace engine {
class Node;
class Text;
class Transform;
}  // namespace engine
class BattleController;
class BattleUIWidgetInfoController;
class NumController;
class NumInfoUi;

class BattleMainUI : public PanelCommon {
  ENGINE_COMPONENT(BattleMainUI, PanelCommon)
 public:
  engine::Ref<BattleController> m_BattleController;
  engine::Ref<NumController> numController;
  engine::Ref<BattleUIWidgetInfoController> m_BattleWidgetInfoController;
  int m_Level = 0;
  engine::Ref<engine::Text> userName;
  engine::Ref<engine::Text> levelText;
  // Held weakly: the listener is a component (see uiListener).
  engine::Ref<engine::Component> m_UiListener;
  std::vector<engine::Ref<engine::Node>> battleObjs;
  std::vector<engine::Ref<engine::Node>> homeObjs;
  float m_LastUpdateTime = 0.0f;

  BattleController* battleController() const;
  int level() const { return m_Level; }
  void set_level(int value);

  // The listener must be a component; null once it is gone.
  virtual IBattleMainUI* uiListener() const;
  virtual void set_uiListener(IBattleMainUI* value);
  virtual void Init(BattleController* battleController);
  virtual void OnClickStart();

  void Awake() override;
  void Start() override;
  void Update() override;

  void ShowBattle();
  void ShowHome();
  // None when there is no widget controller.
  NumInfoUi* AddNumInfo(int showNum, engine::Transform* refer, engine::Vector3 targetUVPos, bool moveUp, bool follow);
  // The shared UI camera's world position over a point of the level, plus offset.
  engine::Vector3 WorldPosToUICameraPos(engine::Vector3 worldPos, engine::Vector3 offset) const;

  void OnClickGoBack();
  void OnClickAdSkipLevel();
  void OnClickRestart();
  void OnClickLevelList();
  void OnClickSetting();
};
