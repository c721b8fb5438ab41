#include "SingleGame/BattleUIViewController.h"

#include "SingleGame/BattleMainUI.h"
#include "SingleGame/BattleSceneViewController.h"

#include "engine/core/ReflectionJson.h"

ENGINE_REGISTER_COMPONENT(BattleUIViewController) {}

BattleSceneViewController* BattleUIViewController::battleScene() const {
  return node() ? node()->GetComponentInParent<BattleSceneViewController>() : nullptr;
}
BattleMainUI* BattleUIViewController::Init(BattleController*) { return m_Panel.get(); }
BattleMainUI* BattleUIViewController::InitBattleUI() { return nullptr; }
void BattleUIViewController::OnClickGoBack() {}
void BattleUIViewController::OnClickRestart() {}
void BattleUIViewController::OnClickLevelList() {}
void BattleUIViewController::OnClickSetting() {}
void BattleUIViewController::OnWatchAdEnd() {}
void BattleUIViewController::WillHideView() {}
void BattleUIViewController::OnViewDelete() {}
