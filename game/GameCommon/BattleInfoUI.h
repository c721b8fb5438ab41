#pragma once
// A HUD widget that follows a point of the level: every frame it sits where its reference, plus an
// offset, shows on the HUD.
#include "Common/AlphaShowHideUI.h"

#include "engine/math/Vector.h"

#include <functional>

class BattleInfoUI : public AlphaShowHideUI {
  ENGINE_COMPONENT(BattleInfoUI, AlphaShowHideUI)
 public:
  // A world position and an offset to a position on the HUD.
  using WorldToUIPosFunc = std::function<engine::Vector3(engine::Vector3, engine::Vector3)>;

  using AlphaShowHideUI::Init;  // the fade's own set-up stays callable beside this one
  void Init(engine::Transform* reference, WorldToUIPosFunc func, engine::Vector3 offset);
  void Update() override;

 protected:
  // Places the widget on the HUD (world position, anchored depth 10).
  void SetUIPosition(engine::Vector3 pos);

  engine::Vector3 m_Offset{0.0f};
  engine::Ref<engine::Transform> m_Reference;
  WorldToUIPosFunc m_WorldToUIPosFunc;
};
