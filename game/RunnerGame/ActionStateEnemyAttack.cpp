#include "RunnerGame/ActionStateEnemyAttack.h"

#include "Common/RoleAnim.h"
#include "RunnerGame/BossEntity.h"
#include "RunnerGame/PlayerEntity.h"
#include "RunnerGame/WeightRules.h"
#include "UtilityShared/GameTrace.h"

namespace {

// How far in front of the pet the enemy must still be for its blow to land.
constexpr float kAheadDistance = 0.25f;

}  // namespace

ActionStateEnemyAttack::ActionStateEnemyAttack(FSMController* controller) : ProgressAction(controller) {
  // The blow falls halfway through the action.
  m_TotalTime = 0.6f;
  m_ExecuteTime = 0.3f;
}

void ActionStateEnemyAttack::OnEnter(FSMState* preState) {
  ProgressAction::OnEnter(preState);
  if (RoleAnim* anim = roleAnim()) anim->SetAnimatorTrigger("Attack");
}

void ActionStateEnemyAttack::OnExecute() {
  ProgressAction::OnExecute();
  auto* enemy = dynamic_cast<EnemyEntity*>(role());
  const LevelContext* level = enemy ? enemy->level() : nullptr;
  PlayerEntity* pet = level ? level->pet.get() : nullptr;
  // A pet already dead takes no more blows (the swing may have been asked for before it fell).
  if (!pet || pet->dead()) return;
  const bool ahead = enemy->transform()->position().z - pet->transform()->position().z > kAheadDistance;
  if (!ahead) return;
  if (auto* boss = dynamic_cast<BossEntity*>(enemy)) {
    pet->ReceiveDamage(boss->attackForce);
    GameTrace::Report("blow", [&] {
      return GameTrace::Fields{{"by", "boss"}, {"damage", boss->attackForce}, {"petHp", pet->hp()}};
    });
  } else if (!pet->fever() && !WeightRules::PetWins(pet->weight(), enemy->weight())) {
    GameTrace::Report("enemyLost", [&] {
      return GameTrace::Fields{{"enemyWeight", enemy->maxHp}, {"weight", GameTrace::Number(pet->weight())}};
    });
    pet->ReceiveDeadlyDamage(enemy);
  }
}
