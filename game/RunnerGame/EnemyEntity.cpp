/*
 * Runs an enemy from setup to its per-frame display. Awake records the authored collider size,
 * then Init fills the health, builds the state machine and shapes the body by weight. From then on
 * behaviour is driven by signs: trigger contacts ask for an attack, and the machine decides
 * whether the current state may take it. Update only shows or hides the model by its distance from
 * the pet.
 */
#include "RunnerGame/EnemyEntity.h"

#include "Common/RoleCtrl.h"
#include "RunnerGame/ActionStateEnemyAttack.h"
#include "RunnerGame/ActionStateEnemyDie.h"
#include "RunnerGame/ActionStateEnemyIdle.h"
#include "RunnerGame/PlayerEntity.h"
#include "SingleGame/ActionStateByHit.h"
#include "SingleGame/ActionTransition.h"
#include "SingleGame/AnyState.h"
#include "SingleGame/BattleBuffDamage.h"
#include "SingleGame/BattleController.h"
#include "SingleGame/BattleDamageProcessor.h"
#include "SingleGame/BattleData.h"
#include "engine/core/Node.h"
#include "engine/core/ReflectionJson.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/render/SkinnedMeshRenderer.h"

#include <algorithm>

ENGINE_REGISTER_COMPONENT(EnemyEntity) {
  ENGINE_FIELD(round);
  ENGINE_FIELD(moveHorizontal);
  ENGINE_FIELD(moveHorSpeed);
  ENGINE_FIELD(isCanAttack);
  ENGINE_FIELD(checkPlayerRange);
  ENGINE_FIELD(skinnedMesh);
  ENGINE_FIELD(fatAffectScale);
  ENGINE_FIELD(fatAffectColSize);
}

namespace {

// Seen from the pet, an enemy's model shows from 2 units behind it to 35 ahead.
constexpr float kShowAhead = 35.0f;
constexpr float kShowBehind = -2.0f;

}  // namespace

engine::BoxCollider* EnemyEntity::boxCollider() {
  if (!m_BoxCollider) m_BoxCollider = node()->GetComponent<engine::BoxCollider>();
  return m_BoxCollider.get();
}

void EnemyEntity::Awake() {
  RoleEntity::Awake();
  // Must be recorded before the first UpdateFat, which adds its extra depth to this size; repeated
  // calls therefore do not pile up.
  if (engine::BoxCollider* box = boxCollider()) m_ColOriginalSize = box->size();
}

void EnemyEntity::Init(std::shared_ptr<BattlePlayerData> playerData, MBattleDataConfig* dataConfig) {
  (void)dataConfig;  // enemies have no tuning of their own
  if (playerData) {
    RoleEntity::Init(playerData->roleId, 0, 0.1f, 1.0f, 20.0f, false);
    set_playerId(playerData->playerId);
    node()->SetName(playerData->name);
  } else {
    // This branch skips RoleEntity::Init, so the buff dispatcher is made and filled here.
    m_BuffDispacher = std::make_unique<MultiStateRouting<BattleBuff>>();
    RegisterBuffProcessor(m_BuffDispacher.get());
  }
  m_Hp = maxHp;
  m_ActionFSMSystem = InitEnemyActionFSM(node()->GetComponentInParent<BattleController>(), this);
  // maxHp doubles as the weight, so an enemy with 150 health is also drawn as 150 kg.
  UpdateFat(static_cast<float>(maxHp));
}

std::unique_ptr<PlayerActionFSM> EnemyEntity::InitEnemyActionFSM(BattleController* battleController,
                                                                 EnemyEntity* role) {
  auto fsm = std::make_unique<PlayerActionFSM>(battleController, role);
  // The states belong to the machine from their construction on.
  auto* idle = new ActionStateEnemyIdle(fsm.get());
  auto* byHit = new ActionStateByHit(fsm.get());
  auto* die = new ActionStateEnemyDie(fsm.get());
  auto* attack = new ActionStateEnemyAttack(fsm.get());
  fsm->SetDefaultState(idle);

  AnyState* any = fsm->anyState();
  // Being hit and dying hang on the any-state; no other state here has a transition to them.
  any->AddTransition(std::make_shared<Any2ByHitTransition>(byHit));
  any->AddTransition(std::make_shared<Any2DieTransition>(die));
  // Attack is entered from idle alone, so a sign given during a hit cannot start it directly.
  // BossEntity repeats its sign until the attack state is current.
  idle->AddTransition(std::make_shared<SignTransition>(ActionStateType::attack, attack));
  byHit->AddTransition(std::make_shared<ProgressActionTransition>(byHit, idle));
  die->AddTransition(std::make_shared<Die2IdleTransition>(idle));
  attack->AddTransition(std::make_shared<ProgressActionTransition>(attack, idle));
  return fsm;
}

void EnemyEntity::UpdateFat(float weight) {
  // e is the excess over 100 kg. With both factors at 1, a weight of 150 gives e = 50: first shape
  // 50, scale 1.5, depth plus 0.5. A weight of 250 gives e = 150: first shape full, second shape
  // 50, scale 2.5, depth plus 1.5.
  const float e = weight - 100.0f;
  if (auto* body = skinnedMesh.get()) {
    if (e <= 100.0f) {
      body->SetBlendShapeWeight(0, e);
    } else {
      body->SetBlendShapeWeight(0, 100.0f);
      body->SetBlendShapeWeight(1, e - 100.0f);
    }
  }
  // A weight of 0 or less would give a flat or mirrored body and collider: keep a sliver.
  const float scale = std::max(1.0f + e * 0.01f * fatAffectScale, 0.01f);
  transform()->SetLocalScale(engine::Vector3(scale));
  if (engine::BoxCollider* box = boxCollider())
    box->SetSize({m_ColOriginalSize.x, m_ColOriginalSize.y, m_ColOriginalSize.z + e * 0.01f * fatAffectColSize});
}

void EnemyEntity::OnTriggerPlayer(engine::Collider* col) {
  const LevelContext* lv = level();
  if (!isCanAttack || !lv || col->node()->layer() != lv->layers.player) return;
  // The pet must be more than 0.2 behind along z. For an enemy at z = 10, a collider at 9.5
  // triggers the attack, while one at 9.9 or beyond the enemy does not.
  if (transform()->position().z - col->transform()->position().z > 0.2f) InputActionSign(ActionStateType::attack);
}

void EnemyEntity::OnTriggerEnter(engine::Collider* other) {
  RoleEntity::OnTriggerEnter(other);
  OnTriggerPlayer(other);
}

void EnemyEntity::Update() {
  RoleEntity::Update();
  const LevelContext* lv = level();
  PlayerEntity* pet = lv ? lv->pet.get() : nullptr;
  RoleCtrl* model = rc();
  if (!pet || !model) return;
  const float d = transform()->position().z - pet->transform()->position().z;
  // For an enemy at z = 40 the model appears when the pet reaches z = 5 and disappears once the
  // pet is past 42.
  const bool show = d <= kShowAhead && d >= kShowBehind;
  if (model->node()->activeSelf() != show) model->node()->SetActive(show);
}

void EnemyEntity::ClampPos() {}

void EnemyEntity::RegisterBuffProcessor(MultiStateRouting<BattleBuff>* dispacher) {
  RoleEntity::RegisterBuffProcessor(dispacher);
  // Damage buffs are routed by their type to a processor made for this enemy, on top of whatever
  // the base registers.
  dispacher->AddProcessor(typeid(BattleBuffDamage), std::make_shared<BattleDamageProcessor>(this));
}
