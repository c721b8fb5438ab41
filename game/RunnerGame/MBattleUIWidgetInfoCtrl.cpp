#include "RunnerGame/MBattleUIWidgetInfoCtrl.h"

#include "SingleGame/RoleEntity.h"

#include "engine/core/Node.h"
#include "engine/core/ReflectionJson.h"

ENGINE_REGISTER_COMPONENT(MBattleUIWidgetInfoCtrl) {
  ENGINE_FIELD(playerInfoParent);
  ENGINE_FIELD(playerUiPref);
}

void MBattleUIWidgetInfoCtrl::Start() {
  BattleUIWidgetInfoController::Start();
  if (playerUiPref) playerUiPref->node()->SetActive(false);
}

std::string MBattleUIWidgetInfoCtrl::RoleKey(const RoleEntity* role) {
  return std::to_string(role->node()->instanceId());
}

PlayerInfo* MBattleUIWidgetInfoCtrl::ShowPlayerInfo(RoleEntity* role, float weight, WorldToUIPosFunc func,
                                                    engine::Vector3 offset) {
  if (!role || !playerUiPref) return nullptr;
  engine::Transform* reference = role->transform();
  return ShowObject<PlayerInfo>(
      RoleKey(role), [&](PlayerInfo* info) { info->Init(weight, reference, func, offset); }, playerUiPref->node(),
      playerInfoParent ? playerInfoParent.get() : transform());
}

void MBattleUIWidgetInfoCtrl::HidePlayerInfo(RoleEntity* role) {
  if (role) HideObject<PlayerInfo>(RoleKey(role));
}
