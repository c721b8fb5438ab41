/*
 * Runs the result screen: creates the panel on first load, fills it from m_Data, plays the
 * matching sound and answers the panel's buttons as its listener. m_Data must be set before
 * WillLoadView, which reads it at once.
 */
#include "SingleGame/ResultUIViewController.h"

#include "Common/AudioController.h"
#include "Common/ResourceManager.h"
#include "Common/ViewPath.h"
#include "SingleGame/Game.h"
#include "UtilityShared/GameDebug.h"
#include "engine/core/ReflectionJson.h"

#include <fmt/format.h>

ENGINE_REGISTER_COMPONENT(ResultUIViewController) { ENGINE_FIELD(m_PersonalResultPanel); }

void ResultUIViewController::WillLoadView(LoadCompletion completion) {
  // Completion is called first, so it runs before the panel exists and even when the panel cannot
  // be made.
  if (completion) completion(this);
  if (!m_PersonalResultPanel) {
    m_PersonalResultPanel = ResourceManager::Load<ResultSceneUI>(ViewPath::ResultPanel).Instantiate(node());
    if (!m_PersonalResultPanel) return;
    m_PersonalResultPanel->set_uiListener(this);
  }
  m_PersonalResultPanel->Init(m_Data);
  if (m_Data.win)
    AudioController::instance()->PlayBattleSound("sound_win", {0.0f, 0.0f, 0.0f}, winSoundVolume);
  else
    AudioController::instance()->PlayBattleSound("sound_lose", {0.0f, 0.0f, 0.0f}, loseSoundVolume);
}

void ResultUIViewController::OnViewDelete() {
  ViewController::OnViewDelete();
  if (m_PersonalResultPanel) world().Destroy(m_PersonalResultPanel->node());
}

void ResultUIViewController::OnDestroy() {
  m_Data = {};
  ViewController::OnDestroy();
}

void ResultUIViewController::OnClickAgain() {
  if (Game* game = Game::Instance()) game->LoadCurLevelGame(true);
}

void ResultUIViewController::OnClickGoBack() {
  if (Game* game = Game::Instance()) game->LoadCurLevelGame(true);
}

void ResultUIViewController::OnClickNext() {
  Game* game = Game::Instance();
  if (!game) return;
  // The level has to advance before the load, which works on the current level.
  game->NextLevel();
  game->LoadCurLevelGame(true);
}

void ResultUIViewController::OnClickSkip() { GameDebug::Log("观看广告跳关"); }

void ResultUIViewController::OnClickAdMulti() { GameDebug::Log("播放广告"); }

void ResultUIViewController::OnProgressAnimEnd() {
  GameDebug::Log(fmt::format("OnProgressAnimEnd  m_Data.level:{0}", m_Data.level));
}

// UpdateCoin is given the new total, not the gain. With 30 coins earned and 500 held, the 30
// included, the user gets 30 * 9 + 500 = 770 and the panel shows 300. m_Data.coin becomes 300 as
// well, so a second run would multiply that; hiding the button keeps it from being offered again.
void ResultUIViewController::OnAdMulti() {
  Game* game = Game::Instance();
  GameUser* user = game ? game->user() : nullptr;
  if (!user) return;
  // The level's coins are booked once already: nine more make ten times in all.
  user->UpdateCoin(m_Data.coin * 9 + user->coin(), false);
  if (m_PersonalResultPanel) {
    m_PersonalResultPanel->HideAdMultiBtn();
    m_PersonalResultPanel->SetAddScore(m_Data.coin * 10);
  }
  m_Data.coin *= 10;
}
