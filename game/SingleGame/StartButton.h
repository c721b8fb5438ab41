#pragma once
// The start area of the HUD: a finger pressed on it and dragged more than 10 px starts the level
// through the HUD panel it belongs to.
#include "engine/core/Component.h"
#include "engine/core/Reflection.h"
#include "engine/math/Vector.h"
#include "engine/ui/PointerEvents.h"

#include <functional>

class StartButton : public engine::Component, public engine::IPointerDownHandler {
  ENGINE_COMPONENT(StartButton, engine::Component)
 public:
  static constexpr int NotPointerDownFingerId = -100;
  static constexpr float startDragSqrDistance = 100.0f;

  // Binds the start to the HUD panel among the ancestors.
  void Start() override;
  void Update() override;
  void OnPointerDown(engine::PointerEventData& e) override;

  std::function<void()> m_OnTouch;

 private:
  int m_PointerDownFinger = NotPointerDownFingerId;
  engine::Vector3 m_PointerDownPos{0.0f};
};
