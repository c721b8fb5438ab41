#pragma once
// The rotating tip text of the HUD: one localized tip per index ("game_tips_01", ...), with the
// next index kept in the preference store across runs.
#include "engine/core/Component.h"
#include "engine/core/Reflection.h"
#include "engine/ui/Text.h"

#include <string>

class GameTipsCtrl : public engine::Component {
  ENGINE_COMPONENT(GameTipsCtrl, engine::Component)
 public:
  static inline const std::string TipsIndexKey = "TipsIndex";

  engine::Ref<engine::Text> tipsText;

  void Start() override;
  // Stores `index` as the next tip and shows the current one.
  void SetTips(int index);
  void OnNextTips();
  // The localized text of tip `index`.
  std::string GetTips(int index) const;
  int curIndex() const { return m_CurIndex; }

 private:
  void ShowTips(int index);

  int m_CurIndex = 0;
};
