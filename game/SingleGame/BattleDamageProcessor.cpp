/*
 * Presents one damage buff in three ways when it is entered: a floating number sent to the battle
 * listener, a log line and a hit sound placed at the buff's position. The processing step does
 * nothing, so no health changes here.
 */
#include "SingleGame/BattleDamageProcessor.h"

#include "Common/AudioController.h"
#include "SingleGame/BattleBuffDamage.h"
#include "SingleGame/BattleController.h"
#include "SingleGame/RoleEntity.h"
#include "UtilityShared/GameDebug.h"
#include "engine/core/Node.h"

#include <fmt/format.h>

namespace {
std::string NameOf(const RoleEntity* role) { return role ? role->node()->name() : std::string(); }
}  // namespace

void BattleDamageProcessor::_OnEnter(RoleEntity* playerView, BattleBuff& buff) {
  BuffProcessor::_OnEnter(playerView, buff);
  auto* damage = dynamic_cast<BattleBuffDamage*>(&buff);
  if (!damage) return;
  RoleEntity* attacker = damage->attacker.get();
  RoleEntity* receiver = damage->receiver.get();
  BattleController* bc = receiver ? receiver->battleController() : nullptr;
  // A null receiver leaves bc null, so the number is skipped while the log line and the sound
  // still follow.
  if (attacker && bc && attacker->playerId() == bc->myPlayerId()) {
    if (IBattleControllerView* listener = bc->battleListener())
      listener->AddNumInfo(damage->damage, receiver->transform(), {0.0f, 50.0f, 0.0f}, true, true);
  }
  GameDebug::LogShowy(fmt::format("{} 对 {} 造成战斗伤害 :{}", NameOf(attacker), NameOf(receiver), damage->damage));
  AudioController::instance()->PlayBattleSound("sound_damage", damage->position, 1.0f);
}

void BattleDamageProcessor::_BuffProcess(RoleEntity* role, BattleBuff& coreDataEntity) {
  (void)role;
  (void)coreDataEntity;
}
