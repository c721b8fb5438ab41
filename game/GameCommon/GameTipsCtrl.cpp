/*
 * Shows one localized tip at start and steps to further ones on request. Start writes back an
 * index one higher than it read, so a stored 3 shows index 3 and leaves 4 for the next start.
 */
#include "GameCommon/GameTipsCtrl.h"

#include "Common/Localization.h"
#include "UtilityShared/GameDebug.h"

#include "engine/core/ReflectionJson.h"
#include "engine/platform/PreferenceStore.h"

#include <fmt/format.h>

ENGINE_REGISTER_COMPONENT(GameTipsCtrl) {
  ENGINE_FIELD(tipsText);
  ENGINE_FIELD(m_CurIndex);
}

void GameTipsCtrl::Start() {
  engine::Component::Start();
  auto& prefs = engine::prefs::Default();
  m_CurIndex = prefs.GetInt(TipsIndexKey, 0);
  ShowTips(m_CurIndex);
  prefs.SetInt(TipsIndexKey, m_CurIndex + 1);
}

void GameTipsCtrl::SetTips(int index) {
  engine::prefs::Default().SetInt(TipsIndexKey, index);
  ShowTips(m_CurIndex);
}

void GameTipsCtrl::OnNextTips() {
  GameDebug::Log("OnClick OnNextTips");
  ShowTips(++m_CurIndex);
}

// Indices count from 0 and keys from 1: index 0 reads "game_tips_01", index 11 "game_tips_12". A
// failed lookup gives an empty string, which blanks the label.
std::string GameTipsCtrl::GetTips(int index) const {
  bool get = false;
  std::string text = Localization::instance().GetValue(fmt::format("game_tips_{:02}", index + 1), get);
  return get ? text : std::string();
}

void GameTipsCtrl::ShowTips(int index) {
  if (tipsText) tipsText->SetText(GetTips(index));
}
