#include "RunnerGame/ActionStatePlayerAttack.h"

#include "Common/Audio.h"
#include "Common/AudioController.h"
#include "RunnerGame/BlockEntity.h"
#include "RunnerGame/BossEntity.h"
#include "RunnerGame/EnemyEntity.h"
#include "RunnerGame/MBattleDataConfig.h"
#include "RunnerGame/PlayerEntity.h"
#include "RunnerGame/WeightRules.h"
#include "UtilityShared/GameDebug.h"
#include "UtilityShared/GameTrace.h"
#include "UtilityShared/StringOf.h"

#include "engine/core/World.h"

ActionStatePlayerAttack::ActionStatePlayerAttack(FSMController* controller) : ActionStateAttack(controller) {
  m_TotalTime = playerActionTime;
  m_ExecuteTime = playerExecuteTime;
}

void ActionStatePlayerAttack::OnEnter(FSMState* preState) {
  ActionStateAttack::OnEnter(preState);
  GameDebug::LogError("Player attack:" + str::Of(engine::Time::time()));
  auto* pet = dynamic_cast<PlayerEntity*>(role());
  if (!pet) return;
  AudioController::instance()->PlayBattleSound(Audio::sound_attack, pet->transform()->position(), 0.5f);
  if (pet->curTargetBoss) return;
  const LevelContext* level = pet->level();
  if (MBattleDataConfig* config = level ? level->config.get() : nullptr)
    pet->UpdateFat(WeightRules::FatAfterAttack(pet->fatValue(), config->attackCutFatBase), false);
}

void ActionStatePlayerAttack::OnExecute() {
  ActionStateAttack::OnExecute();
  auto* pet = dynamic_cast<PlayerEntity*>(role());
  if (!pet) return;
  const float w = pet->weight();
  if (EnemyEntity* enemy = pet->curTargetEnemy.get()) {
    // A lighter pet does nothing here: the enemy's own blow decides.
    if (WeightRules::PetWins(w, enemy->weight())) {
      enemy->ReceiveDeadlyDamage(nullptr);
      GameTrace::Report("enemyBeaten", [&] {
        return GameTrace::Fields{{"enemyWeight", enemy->maxHp}, {"weight", GameTrace::Number(w)}};
      });
      pet->OnKillEnemy(enemy);
      pet->PlayHitFX();
    }
  } else if (BlockEntity* block = pet->curTargetBlock.get()) {
    if (WeightRules::PetWins(w, block->weight)) {
      block->GetHit(pet);
      GameTrace::Report("blockSmashed", [&] {
        return GameTrace::Fields{{"blockWeight", GameTrace::Number(block->weight)}, {"weight", GameTrace::Number(w)}};
      });
      pet->OnHitBlock(block);
      pet->PlayHitFX();
    } else {
      GameTrace::Report("blockLost", [&] {
        return GameTrace::Fields{{"blockWeight", GameTrace::Number(block->weight)}, {"weight", GameTrace::Number(w)}};
      });
      pet->ReceiveDeadlyDamage(nullptr);
    }
  } else if (BossEntity* boss = pet->curTargetBoss.get()) {
    const int damage = WeightRules::BossBlow(w);
    boss->ReceiveDamage(damage);
    GameTrace::Report("blow", [&] {
      return GameTrace::Fields{{"by", "pet"}, {"damage", damage}, {"bossHp", boss->hp()}};
    });
    pet->PlayHitFX();
  }
}

void ActionStatePlayerAttack::OnExit(FSMState* nextState) {
  ActionStateAttack::OnExit(nextState);
  auto* pet = dynamic_cast<PlayerEntity*>(role());
  if (!pet) return;
  // The target is dropped whether or not it was beaten. If both an enemy and a block are set, only
  // the enemy is cleared, in the same order as in OnExecute, and the block remains for the next
  // attack. The boss is not cleared here, so repeated blows can go on hitting it.
  if (EnemyEntity* enemy = pet->curTargetEnemy.get()) {
    GameDebug::Log("player.curTargetEnemy dead:" + str::Of(enemy->dead()));
    pet->curTargetEnemy = nullptr;
  } else if (pet->curTargetBlock) {
    pet->curTargetBlock = nullptr;
  }
}
