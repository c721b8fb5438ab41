#include "SingleGame/BattleMainUI.h"

#include "SingleGame/BattleController.h"
#include "SingleGame/NumController.h"

#include "engine/core/ReflectionJson.h"

ENGINE_REGISTER_COMPONENT(BattleMainUI) {
  f("m_BattleController", &BattleMainUI::m_BattleController);
  f("numController", &BattleMainUI::numController);
  f("m_Level", &BattleMainUI::m_Level);
  f("userName", &BattleMainUI::userName);
  f("levelText", &BattleMainUI::levelText);
  f("battleObjs", &BattleMainUI::battleObjs);
  f("homeObjs", &BattleMainUI::homeObjs);
}

BattleController* BattleMainUI::battleController() const { return m_BattleController.get(); }
void BattleMainUI::set_level(int value) { m_Level = value; }
IBattleMainUI* BattleMainUI::uiListener() const { return dynamic_cast<IBattleMainUI*>(m_UiListener.get()); }
void BattleMainUI::set_uiListener(IBattleMainUI* value) { m_UiListener = dynamic_cast<engine::Component*>(value); }
void BattleMainUI::Init(BattleController* battleController) { m_BattleController = battleController; }
void BattleMainUI::OnClickStart() {}
void BattleMainUI::Awake() { PanelCommon::Awake(); }
void BattleMainUI::Start() { PanelCommon::Start(); }
void BattleMainUI::Update() { PanelCommon::Update(); }
void BattleMainUI::ShowBattle() {}
void BattleMainUI::ShowHome() {}
NumInfoUi* BattleMainUI::AddNumInfo(int, engine::Transform*, engine::Vector3, bool, bool) { return nullptr; }
engine::Vector3 BattleMainUI::WorldPosToUICameraPos(engine::Vector3, engine::Vector3 offset) const { return offset; }
void BattleMainUI::OnClickGoBack() {}
void BattleMainUI::OnClickAdSkipLevel() {}
void BattleMainUI::OnClickRestart() {}
void BattleMainUI::OnClickLevelList() {}
void BattleMainUI::OnClickSetting() {}
