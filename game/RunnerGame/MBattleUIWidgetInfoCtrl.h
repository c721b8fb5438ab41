#pragma once
// The HUD's floating widgets of this game: the floating numbers and a weight label over each role.
// After every label has found its role, the labels are laid out together so that each stays
// readable: under the HUD's top bar, clear of one another, and as near its own role as that allows.
#include "GameCommon/BattleUIWidgetInfoController.h"
#include "GameCommon/PlayerInfo.h"

#include <functional>
#include <string>
#include <vector>

class RoleEntity;

class MBattleUIWidgetInfoCtrl : public BattleUIWidgetInfoController {
  ENGINE_COMPONENT(MBattleUIWidgetInfoCtrl, BattleUIWidgetInfoController)
 public:
  engine::Ref<engine::Transform> playerInfoParent;
  engine::Ref<PlayerInfo> playerUiPref;
  // The top bar's widgets: no label reaches above the lowest of those shown.
  std::vector<engine::Ref<engine::Node>> keepLabelsBelow;
  // Whether a point of the level is in front of the level's camera; the HUD panel sets it. A label
  // over a role behind the camera has no place on screen (it would show mirrored) and is hidden.
  std::function<bool(engine::Vector3)> inView;

  void Start() override;
  void LateUpdate() override;
  PlayerInfo* ShowPlayerInfo(RoleEntity* role, float weight, WorldToUIPosFunc func, engine::Vector3 offset);
  void HidePlayerInfo(RoleEntity* role);
  // The cache key of a role's label.
  static std::string RoleKey(const RoleEntity* role);

 private:
  void LayOutPlayerInfos();
  // The lowest bottom edge, in world space, of the shown widgets the labels keep below; `top` when
  // none is shown.
  float LabelCeiling(float top) const;
};
