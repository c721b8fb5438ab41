#include "RunnerGame/IMBattleUiViewController.h"

#include "RunnerGame/MBattleController.h"

#include "engine/core/ReflectionJson.h"

ENGINE_REGISTER_COMPONENT(IMBattleUiViewController) {}

::MBattleController* IMBattleUiViewController::MBattleController() const { return nullptr; }
void IMBattleUiViewController::OnClickLevelList() {}
void IMBattleUiViewController::OnOptMove(engine::Vector2) {}
void IMBattleUiViewController::OnOptStop() {}
void IMBattleUiViewController::OnOptSkill() {}
void IMBattleUiViewController::OnOptAttack() {}
