#pragma once
// An arrow on the HUD that points towards a target; its text is kept upright.
#include "engine/core/Component.h"
#include "engine/core/Reflection.h"
#include "engine/math/Vector.h"
#include "engine/ui/Text.h"

class BattleUIArrow : public engine::Component {
  ENGINE_COMPONENT(BattleUIArrow, engine::Component)
 public:
  static inline const char* TemplatePath = "Scene/Battle/UI/BattleUI/BattleUIArrow";

  float rotateOffset = -180.0f;
  engine::Ref<engine::Text> goText;
  float curAngle = 0.0f;  // degrees in [0, 360), kept when there is a text to turn

  // Turns the arrow from where it stands towards the HUD position `p`.
  void SetTargetUIPos(engine::Vector3 p);

 private:
  engine::Vector3 m_Dir{0.0f};
  engine::Vector3 targetPos{0.0f};
  engine::Vector3 mPosition{0.0f};
};
