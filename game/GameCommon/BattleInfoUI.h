#pragma once
// A HUD widget that follows a point of the level: every frame it sits where its anchor (the
// reference plus an offset, unless a subclass says otherwise) shows on the HUD.
#include "Common/AlphaShowHideUI.h"

#include "engine/math/Vector.h"

#include <functional>

class BattleInfoUI : public AlphaShowHideUI {
  ENGINE_COMPONENT(BattleInfoUI, AlphaShowHideUI)
 public:
  // A world position and an offset to a position on the HUD.
  using WorldToUIPosFunc = std::function<engine::Vector3(engine::Vector3, engine::Vector3)>;

  void Init(engine::Transform* reference, WorldToUIPosFunc func, engine::Vector3 offset);
  void Update() override;
  // The point of the level the widget sits over; only called with a reference.
  virtual engine::Vector3 AnchorPoint() const;
  engine::Transform* reference() const { return m_Reference.get(); }

 protected:
  // Places the widget on the HUD (world position, anchored depth 10).
  void SetUIPosition(engine::Vector3 pos);

  engine::Vector3 m_Offset{0.0f};
  engine::Ref<engine::Transform> m_Reference;
  WorldToUIPosFunc m_WorldToUIPosFunc;
};
