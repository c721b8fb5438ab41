#pragma once
// Added to a model shown in a menu viewer: keeps it playing its default action.
#include "Common/ActionType.h"
#include "engine/core/Component.h"
#include "engine/core/Reflection.h"

#include <vector>

class RoleAnim;

class RolePerformance : public engine::Component {
  ENGINE_COMPONENT(RolePerformance, engine::Component)
 public:
  ActionType m_DefaultState = ActionType::Idle;
  // Kept for the authored viewers; what is played does not depend on them.
  std::vector<ActionType> actionsArr{ActionType::Leisure, ActionType::Skill01};
  float intervalTimeMin = 3;
  float intervalTimeMax = 10;
  float curIntervalTime = 0;

  void SetDefaultState(ActionType actionType);

  void Awake() override;
  void Update() override;

 private:
  RoleAnim* roleAnim() const;
  void PlayDefault();
};
