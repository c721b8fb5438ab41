#pragma once
// The HUD's floating widgets of this game: the floating numbers and a weight label over each role.
#include "GameCommon/BattleUIWidgetInfoController.h"
#include "GameCommon/PlayerInfo.h"

#include <string>

class RoleEntity;

class MBattleUIWidgetInfoCtrl : public BattleUIWidgetInfoController {
  ENGINE_COMPONENT(MBattleUIWidgetInfoCtrl, BattleUIWidgetInfoController)
 public:
  engine::Ref<engine::Transform> playerInfoParent;
  engine::Ref<PlayerInfo> playerUiPref;

  void Start() override;
  PlayerInfo* ShowPlayerInfo(RoleEntity* role, float weight, WorldToUIPosFunc func, engine::Vector3 offset);
  void HidePlayerInfo(RoleEntity* role);
  // The cache key of a role's label.
  static std::string RoleKey(const RoleEntity* role);
};
