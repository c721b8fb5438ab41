#include "SingleGame/GameSettingViewController.h"

#include "engine/core/ReflectionJson.h"

ENGINE_REGISTER_COMPONENT(GameSettingViewController) {
  f("uiTemplatePath", &GameSettingViewController::uiTemplatePath);
}

void GameSettingViewController::WillLoadView(LoadCompletion completion) {
  ViewController::WillLoadView(std::move(completion));
}
void GameSettingViewController::WillHideView() {}
void GameSettingViewController::OnViewDelete() {}
void GameSettingViewController::OnMusicToggle(bool) {}
void GameSettingViewController::OnSoundToggle(bool) {}
void GameSettingViewController::OnLanguageType(int) {}
void GameSettingViewController::OnTestMode(bool) {}
void GameSettingViewController::ShowRestartNotice(LanguageType) {}
void GameSettingViewController::OnClickClose() {}
