#include "SingleGame/BattleSceneViewController.h"

#include "Common/ViewControllerNav.h"
#include "SingleGame/Battle3DScene.h"
#include "SingleGame/BattleController.h"

#include "engine/core/ReflectionJson.h"

ENGINE_REGISTER_COMPONENT(BattleSceneViewController) {}

ViewControllerNav* BattleSceneViewController::battleSceneNav() { return m_DisplayControllerNav.get(); }
BattleController* BattleSceneViewController::battleController() const { return m_Controller.get(); }
int BattleSceneViewController::mapId() const { return m_Data ? m_Data->mapId : 0; }
void BattleSceneViewController::PlayMusic(const std::string&) {}
void BattleSceneViewController::PlayBattleMusic() {}
void BattleSceneViewController::GotoResultScene(std::shared_ptr<BattleResult>) {}
void BattleSceneViewController::CreateUI() {}
Battle3DScene* BattleSceneViewController::GenBattle3DScene() { return nullptr; }
void BattleSceneViewController::ShowResult(std::shared_ptr<BattleResult>) {}
void BattleSceneViewController::WillLoadView(LoadCompletion completion) { ViewController::WillLoadView(completion); }
void BattleSceneViewController::WillHideView() {}
void BattleSceneViewController::DidLoadView() {}
void BattleSceneViewController::OnLoadedViewEnd() {}
void BattleSceneViewController::Create3DScene() {}
void BattleSceneViewController::InitBattle(std::shared_ptr<BattleData>) {}
void BattleSceneViewController::ClearAll() {}
