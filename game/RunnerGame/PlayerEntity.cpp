/*
 * Drives the pet from three inputs: steering, trigger contacts and the gains from food and fights.
 * Steering and contacts set movement vectors, targets or signs; the state machine built in Init
 * turns the signs into actions, and FixedUpdate turns the steering into sideways velocity. Fat and
 * fever are shared state: UpdateFat reshapes the body except during fever, and UpdateFever is the
 * one place that changes the gauge, the fever flag and the running speed. Init has to run before
 * the gauge is used, since it records the normal speed that the end of a fever restores.
 */
#include "RunnerGame/PlayerEntity.h"

#include "Common/Audio.h"
#include "Common/AudioController.h"
#include "Common/DelayDestroy.h"
#include "Common/ResourceManager.h"
#include "Common/RoleAnim.h"
#include "Common/RoleCtrl.h"
#include "Common/TransformAnim.h"
#include "Common/TranslateAnim.h"
#include "EngineUtilities/DoActionDelay.h"
#include "RunnerGame/ActionStatePlayerAttack.h"
#include "RunnerGame/ActionStatePlayerDie.h"
#include "RunnerGame/ActionStatePlayerFever.h"
#include "RunnerGame/ActionStateRun.h"
#include "RunnerGame/ActionStateWin.h"
#include "RunnerGame/BlockEntity.h"
#include "RunnerGame/BossEntity.h"
#include "RunnerGame/EnemyEntity.h"
#include "RunnerGame/GameResourceManager.h"
#include "RunnerGame/IMBattleController.h"
#include "RunnerGame/ItemEntity.h"
#include "RunnerGame/MActionStateType.h"
#include "RunnerGame/MBattleDataConfig.h"
#include "RunnerGame/PlayerTransitions.h"
#include "SingleGame/ActionState.h"
#include "SingleGame/ActionStateByHit.h"
#include "SingleGame/ActionStateIdle.h"
#include "SingleGame/AnyState.h"
#include "SingleGame/BattleBuffDamage.h"
#include "SingleGame/BattleController.h"
#include "SingleGame/BattleDamageProcessor.h"
#include "SingleGame/BattleData.h"
#include "UtilityShared/GameDebug.h"
#include "UtilityShared/GameTrace.h"

#include "engine/core/Node.h"
#include "engine/core/ReflectionJson.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/platform/DesktopServices.h"
#include "engine/render/SkinnedMeshRenderer.h"

#include <algorithm>
#include <typeinfo>

ENGINE_REGISTER_COMPONENT(PlayerEntity) {
  ENGINE_FIELD(feverSpeed);
  ENGINE_FIELD(feverFX);
  ENGINE_FIELD(smokeFX);
  ENGINE_FIELD(checkEnemyRange);
  ENGINE_FIELD(skinnedMesh);
  ENGINE_FIELD(fatAffectScale);
  ENGINE_FIELD(fatAffectColSize);
  ENGINE_FIELD(horLerpSpeed);
  ENGINE_FIELD(moveHorFactor);
}

namespace {

// How far in front of the pet a contact must be to count as met head-on.
constexpr float kAheadDistance = 0.25f;

// Does nothing for an empty reference or a node already in the wanted state, so callers may repeat
// it freely.
void SetShown(const engine::Ref<engine::Node>& fx, bool shown) {
  if (engine::Node* n = fx.get(); n && n->activeSelf() != shown) n->SetActive(shown);
}

}  // namespace

// If the collider is not a box the cast gives null and is tried again on the next call, so callers
// check the result.
engine::BoxCollider* PlayerEntity::boxCollider() {
  if (!m_BoxCollider) m_BoxCollider = dynamic_cast<engine::BoxCollider*>(Collider());
  return m_BoxCollider.get();
}

TranslateAnim* PlayerEntity::translateAnim() {
  if (!m_TranslateAnim) {
    m_TranslateAnim = node()->GetComponent<TranslateAnim>();
    if (!m_TranslateAnim) m_TranslateAnim = node()->AddComponent<TranslateAnim>();
  }
  return m_TranslateAnim.get();
}

// Adds the component when the node has none, which is why the boss contact can call MoveTo on the
// result without a check.
TransformAnim* PlayerEntity::transformAnim() {
  if (!m_TransformAnim) {
    m_TransformAnim = node()->GetComponent<TransformAnim>();
    if (!m_TransformAnim) m_TransformAnim = node()->AddComponent<TransformAnim>();
  }
  return m_TransformAnim.get();
}

bool PlayerEntity::win() const {
  ActionState* state = curAction();
  return state && state->stateId() == MActionStateType::win;
}

// Death counts as failure whatever state the machine is in; otherwise the current state decides,
// and having no state means not failed.
bool PlayerEntity::fail() const {
  if (dead()) return true;
  ActionState* state = curAction();
  return state && state->stateId() == MActionStateType::fail;
}

// Judged by the control vector, not by the body's actual velocity.
bool PlayerEntity::inStay() const { return engine::vec::Magnitude(m_CtrlMoveVec) <= 0.0f; }

void PlayerEntity::Awake() { RoleEntity::Awake(); }

void PlayerEntity::Start() {
  RoleEntity::Start();
  // The size before any fattening. UpdateFat works from it and not from the current size, so
  // repeated meals do not compound; it must therefore be read before the first UpdateFat.
  if (engine::BoxCollider* box = boxCollider()) m_ColOriginalSize = box->size();
  SetShown(feverFX, false);
  SetShown(smokeFX, false);
}

void PlayerEntity::Init(std::shared_ptr<BattlePlayerData> playerData, MBattleDataConfig* dataConfig) {
  if (playerData) {
    RoleEntity::Init(playerData->roleId, 0, 0.1f, 1.0f, 20.0f, false);
    // The role keeps no name of its own; the player id tells roles apart.
    set_playerId(playerData->playerId);
  } else {
    // The base Init is skipped without player data, so the buff routing is set up here instead.
    m_BuffDispacher = std::make_unique<MultiStateRouting<BattleBuff>>();
    RegisterBuffProcessor(m_BuffDispacher.get());
  }
  if (dataConfig) m_FeverTime = dataConfig->feverTime;
  m_Hp = maxHp;
  m_ActionFSMSystem = InitPlayerActionFSM(node()->GetComponentInParent<BattleController>(), this);
  // Taken after the base Init has had its chance to set the speed. Until this line runs the normal
  // speed is 0, and emptying the gauge would set the pet's speed to 0.
  m_NormalSpeed = m_Speed;
}

std::unique_ptr<PlayerActionFSM> PlayerEntity::InitPlayerActionFSM(BattleController* battleController,
                                                                   PlayerEntity* role) {
  auto fsm = std::make_unique<PlayerActionFSM>(battleController, role);
  // Each state registers itself with the machine, which owns it.
  auto* idle = new ActionStateIdle(fsm.get());
  auto* run = new ActionStateRun(fsm.get());
  auto* fever = new ActionStatePlayerFever(fsm.get());
  auto* byHit = new ActionStateByHit(fsm.get());
  auto* die = new ActionStatePlayerDie(fsm.get());
  auto* attack = new ActionStatePlayerAttack(fsm.get());
  auto* winPrepare = new ActionStateWinPrepare(fsm.get());
  auto* win = new ActionStateWin(fsm.get());
  fsm->SetDefaultState(idle);

  AnyState* any = fsm->anyState();
  // The same transition object is added to the any-state and to run.
  auto any2ByHit = std::make_shared<Any2ByHitTransition>(byHit);
  any->AddTransition(any2ByHit);
  any->AddTransition(std::make_shared<Any2DieTransition>(die));
  any->AddTransition(std::make_shared<SignTransition>(MActionStateType::winPrepare, winPrepare));
  any->AddTransition(std::make_shared<SignTransition>(MActionStateType::win, win));

  // Idle and run share these two objects, so fever and attack can start from either. Fever, hit,
  // death and attack lead back to idle alone, so the pet passes through idle before it runs again.
  auto idle2Fever = std::make_shared<Idle2FeverTransition>(fever);
  auto any2Attack = std::make_shared<Any2AttackTransition>(attack);
  idle->AddTransition(idle2Fever);
  idle->AddTransition(std::make_shared<Idle2RunTransition>(run));
  idle->AddTransition(any2Attack);
  fever->AddTransition(std::make_shared<Fever2IdleTransition>(idle));
  run->AddTransition(idle2Fever);
  run->AddTransition(any2ByHit);
  run->AddTransition(std::make_shared<Run2IdleTransition>(idle));
  run->AddTransition(any2Attack);
  byHit->AddTransition(std::make_shared<ProgressActionTransition>(byHit, idle));
  die->AddTransition(std::make_shared<Die2IdleTransition>(idle));
  attack->AddTransition(std::make_shared<ProgressActionTransition>(attack, idle));
  return fsm;
}

void PlayerEntity::RegisterBuffProcessor(MultiStateRouting<BattleBuff>* dispacher) {
  // Routing goes by the buff's exact type: damage buffs reach a processor bound to this pet.
  if (dispacher) dispacher->AddProcessor(typeid(BattleBuffDamage), std::make_shared<BattleDamageProcessor>(this));
}

void PlayerEntity::MoveForward() {
  m_CtrlMoveVec = engine::vec::Forward;
  SetShown(smokeFX, true);
}

void PlayerEntity::OptMove(engine::Vector3 vec) {
  // Steering is ignored while an enemy is targeted, and below in any state but idle, run and
  // fever, so input cannot push the pet out of a fight or a win.
  if (curTargetEnemy) return;
  ActionState* state = curAction();
  const int id = state ? state->stateId() : 0;
  if (id != MActionStateType::idle && id != MActionStateType::run && id != MActionStateType::fever) return;
  // Only the target is stored here; FixedUpdate eases towards it. Steering also sets the pet
  // running forward.
  m_MoveHor = vec * moveHorFactor;
  MoveForward();
}

// Clears the sideways target only: the pet keeps running, and its sideways push fades out over the
// next physics steps.
void PlayerEntity::OptStop() { m_MoveHor = engine::Vector3(0.0f); }

void PlayerEntity::OptAttack() {
  ActionState* state = curAction();
  const int id = state ? state->stateId() : 0;
  // Fever is left out, so an attack input during it is dropped.
  if (id == MActionStateType::idle || id == MActionStateType::run) InputActionSign(MActionStateType::attack);
}

void PlayerEntity::Move(engine::Vector3 vec, float moveSpeed) {
  m_CurMoveSpeed = moveSpeed;
  // Normalizing makes the direction alone count: {3, 0, 4} at speed 10 gives {6, 0, 8}.
  m_MoveVec = engine::vec::Normalized(vec) * moveSpeed;
}

void PlayerEntity::StopMove() {
  RoleEntity::StopMove();
  m_CtrlMoveVec = engine::Vector3(0.0f);
  // The eased value is cleared along with its target; left alone, it would go on pushing the pet
  // sideways for several physics steps.
  m_CurValue = 0.0f;
  m_MoveHor = engine::Vector3(0.0f);
  SetShown(smokeFX, false);
}

void PlayerEntity::StopMoveHor() {
  engine::RigidBody* body = Rigidbody();
  if (!body) return;
  const engine::Vector3 v = body->velocity();
  // Keeps y and z, so falling and forward motion carry on.
  body->SetVelocity({0.0f, v.y, v.z});
}

void PlayerEntity::ReceiveDamage(RoleEntity* attacker, int damage) {
  RoleEntity::ReceiveDamage(attacker, damage);
  // The sign follows the base call, so the damage is already applied when the machine reacts to
  // the hit.
  InputActionSign(MActionStateType::byHit);
}

void PlayerEntity::ReceiveDamage(BattleBuffDamage* lifeTimeDamage) {
  RoleEntity::ReceiveDamage(lifeTimeDamage);
  InputActionSign(MActionStateType::byHit);
}

void PlayerEntity::Update() {
  RoleEntity::Update();
  if (!m_Fever) return;
  // A fever time of zero or less ends the fever at once and avoids the division below. Otherwise a
  // full gauge drains in m_FeverTime seconds: with 2.0, a frame of 0.1 s takes 0.05. Outside fever
  // the gauge does not drain.
  if (m_FeverTime <= 0.0f)
    UpdateFever(0.0f);
  else
    UpdateFever(m_FeverProgress - engine::Time::deltaTime() / m_FeverTime);
}

void PlayerEntity::ClampPos() {
  const LevelContext* lv = level();
  if (!lv) return;
  const engine::Vector3 lp = transform()->localPosition();
  const float x = std::min(std::max(lp.x, lv->minX), lv->maxX);
  // Only a real correction touches the transform.
  if (x != lp.x) transform()->SetLocalPosition({x, lp.y, lp.z});
}

void PlayerEntity::FixedUpdate() {
  RoleEntity::FixedUpdate();
  // Closes a fixed share of the gap on each physics step. With a target of 0.6 and a share of
  // 0.05, the value goes 0, 0.03, 0.0585. It is added to the velocity, so the forward part stays.
  m_CurValue = engine::mathf::LerpUnclamped(m_CurValue, m_MoveHor.x, horLerpSpeed);
  if (engine::RigidBody* body = Rigidbody()) body->SetVelocity(body->velocity() + engine::Vector3(m_CurValue, 0, 0));
}

void PlayerEntity::ViewUpdate() {
  RoleEntity::ViewUpdate();
  // With no lift, the placement made by the base step stands; a lift has to be applied after that
  // step or it would be overwritten.
  if (m_ModelLift == 0.0f) return;
  if (RoleCtrl* model = rc()) model->transform()->SetLocalPosition({0.0f, m_ModelLift, 0.0f});
}

void PlayerEntity::OnGetItem(ItemEntity* bagEntity) {
  if (!bagEntity) return;
  GameDebug::Log("捡到：" + bagEntity->node()->name());
  // Food fattens the pet during fever too; only the gauge gain further down is withheld then.
  UpdateFat(WeightRules::FatAfterMeal(m_FatValue, bagEntity->value), true);
  GameTrace::Report("food", [&] {
    return GameTrace::Fields{{"item", bagEntity->node()->name()},
                             {"value", GameTrace::Number(bagEntity->value)},
                             {"weight", GameTrace::Number(weight())},
                             {"x", GameTrace::Number(transform()->position().x)}};
  });
  if (m_Fever) return;
  const LevelContext* lv = level();
  if (MBattleDataConfig* config = lv ? lv->config.get() : nullptr)
    UpdateFever(m_FeverProgress + WeightRules::FeverForMeal(config->getItemAddFeverBase, bagEntity->value));
}

void PlayerEntity::UpdateFat(float value, bool anim) {
  const float old = m_FatValue;
  m_FatValue = std::max(value, 0.0f);
  // The HUD hears of the new weight even during fever, but not once the pet is dead or has met the
  // boss, when its label is hidden.
  if (!dead() && !curTargetBoss)
    if (const LevelContext* lv = level())
      if (IMBattleController* listener = lv->hud()) listener->UpdateWeight(this, weight());
  // Fever shows its own body; its end calls this again.
  if (m_Fever) return;
  // Fat as a percentage. A fat value of 0.5 gives 50 here and, with both fat factors at 1, a scale
  // of 1.5, a collider 0.5 longer, a RunSpeed of 0.8 and a Fat of 0.5.
  const float t = m_FatValue * 100.0f;
  if (anim)
    StartSequence(UpdateFatAnim(old * 100.0f, t));
  else
    SetBlendShape(t);
  // Set from 1 and not multiplied onto the current scale, so calling again with the same value
  // changes nothing.
  transform()->SetLocalScale(engine::Vector3(1.0f + (t * 0.01f) * fatAffectScale));
  // The collider grows forward only, so a fat pet meets things sooner without widening its path.
  if (engine::BoxCollider* box = boxCollider())
    box->SetSize({m_ColOriginalSize.x, m_ColOriginalSize.y, m_ColOriginalSize.z + (t * 0.01f) * fatAffectColSize});
  if (RoleCtrl* model = rc())
    if (RoleAnim* roleAnim = model->roleAnim()) {
      roleAnim->SetAnimatorFloat("RunSpeed", 1.0f / (1.0f + m_FatValue * 0.5f));
      roleAnim->SetAnimatorFloat("Fat", t / 100.0f);
    }
}

void PlayerEntity::SetBlendShape(float overWeight) {
  engine::SkinnedMeshRenderer* body = skinnedMesh.get();
  if (!body) return;
  // The first shape covers 0 to 100 and the second takes the excess: 150 puts shape 0 at 100 and
  // shape 1 at 50.
  if (overWeight <= 100.0f) {
    body->SetBlendShapeWeight(0, overWeight);
  } else {
    body->SetBlendShapeWeight(0, 100.0f);
    body->SetBlendShapeWeight(1, overWeight - 100.0f);
  }
}

engine::Sequence PlayerEntity::UpdateFatAnim(float oldValue, float targetValue) {
  constexpr float duration = 0.4f;
  float timer = 0.0f;
  do {
    // Time is added before the wait, so the first visible step already moves: going from 50 to 90
    // with a frame of 0.1 s, a quarter of the duration, shows 60. The loop ends only after a pass
    // at or beyond the full duration.
    timer += engine::Time::deltaTime();
    co_await engine::WaitNextFrame{};
    SetBlendShape(engine::mathf::Lerp(oldValue, targetValue, timer / duration));
  } while (timer < duration);
}

void PlayerEntity::UpdateFever(float value) {
  // The flag changes only at the two ends. A gauge of 0.6 leaves a running fever on and does not
  // start one, so a fever lasts until the gauge is empty.
  m_FeverProgress = engine::mathf::Clamp01(value);
  if (m_FeverProgress <= 0.0f) {
    if (m_Fever) GameTrace::Report("feverOff");
    m_Fever = false;
    m_Speed = m_NormalSpeed;
    SetShown(feverFX, false);
  } else if (m_FeverProgress >= 1.0f) {
    if (!m_Fever) GameTrace::Report("feverOn");
    m_Fever = true;
    m_Speed = feverSpeed;
    // The delayed action holds a reference and tests it, because the pet may be gone a quarter of
    // a second later.
    engine::Ref<PlayerEntity> self(this);
    DoActionDelay::DelayAction(0.25f, [self] {
      PlayerEntity* pet = self.get();
      if (!pet) return;
      SetShown(pet->feverFX, true);
      AudioController::instance()->PlayBattleSound(Audio::sound_fever, pet->transform()->position(), 1.0f);
    });
  }
}

void PlayerEntity::OnTriggerEnter(engine::Collider* other) {
  RoleEntity::OnTriggerEnter(other);
  OnTriggerEnemy(other);
}

void PlayerEntity::OnTriggerEnemy(engine::Collider* col) {
  if (!col || !col->node()) return;
  const LevelContext* lv = level();
  if (!lv) return;
  engine::Node* other = col->node();
  const int layer = other->layer();
  // Measured along the world's z: with the pet at 10, a contact at 10.3 is ahead and one at 10.2
  // is not.
  const bool ahead = other->transform()->position().z - transform()->position().z > kAheadDistance;
  if (layer == lv->layers.enemy) {
    // One enemy at a time: a second contact is ignored while a target is set, as is an enemy
    // beside or behind the pet.
    if (curTargetEnemy || !ahead) return;
    EnemyEntity* enemy = other->GetComponentInParent<EnemyEntity>();
    if (!enemy || enemy->dead()) return;
    if (m_Fever) {
      enemy->ReceiveDeadlyDamage(nullptr);
      GameTrace::Report("enemyBeaten", [&] {
        return GameTrace::Fields{
            {"enemyWeight", enemy->maxHp}, {"weight", GameTrace::Number(weight())}, {"fever", true}};
      });
      PlayHitFX();
    } else {
      // Outside fever nothing is decided here. The two are made each other's target, and from then
      // on OptMove refuses steering.
      curTargetEnemy = enemy;
      enemy->curTargetPlayer = this;
    }
    StopMoveHor();
  } else if (layer == lv->layers.block) {
    if (!ahead) return;
    BlockEntity* block = other->GetComponentInParent<BlockEntity>();
    // Each of the pet's colliders reports the same block: one contact is one smash or one attack.
    if (block && (block->destroyed() || block == curTargetBlock.get())) return;
    if (m_Fever) {
      if (block) {
        block->GetHit(this);
        GameTrace::Report("blockSmashed", [&] {
          return GameTrace::Fields{{"blockWeight", GameTrace::Number(block->weight)},
                                   {"weight", GameTrace::Number(weight())},
                                   {"fever", true}};
        });
      }
      PlayHitFX();
    } else if (block) {
      // The target is set before the sign is sent, so further contacts with this block stop at the
      // check above.
      curTargetBlock = block;
      InputActionSign(MActionStateType::attack);
    }
  } else if (layer == lv->layers.boss) {
    // The boss needs no test for being ahead, and only the first contact counts.
    if (curTargetBoss) return;
    BossEntity* boss = other->GetComponentInParent<BossEntity>();
    if (!boss) return;
    curTargetBoss = boss;
    boss->curTargetPlayer = this;
    // The fraction is dropped: a weight of 87.9 brings 87 hit points.
    m_Hp = static_cast<int>(weight());
    // Damage clamps hit points to maxHp: the weight brought to the fight must survive the first blow.
    maxHp = std::max(maxHp, m_Hp);
    GameTrace::Report("bossMet", [&] { return GameTrace::Fields{{"hp", m_Hp}, {"bossHp", boss->hp()}}; });
    // Ends any fever and restores the normal speed before the fight.
    UpdateFever(0.0f);
    GameDebug::LogError("遇到boss");
    if (RoleCtrl* model = rc()) model->transform()->SetLocalRotation(engine::quat::Identity());
    IMBattleController* listener = lv->hud();
    if (listener) listener->OnTriggerBoss();
    // The fight is fought standing where the pet met the boss, at the front of its body: running
    // on would carry the pet into it.
    StopMove();
    // Only x changes, to the middle of the track at 0. StopMove has already cleared the steering,
    // which would otherwise push against this slide.
    const engine::Vector3 pos = transform()->position();
    transformAnim()->MoveTo(transform(), {0.0f, pos.y, pos.z}, 0.5f, nullptr);
    if (listener) listener->HidePlayerInfo(this);
  }
}

void PlayerEntity::OnKillEnemy(EnemyEntity* enemy) {
  const LevelContext* lv = level();
  MBattleDataConfig* config = lv ? lv->config.get() : nullptr;
  // Unlike a meal, a defeated enemy adds to the gauge during fever as well, which makes the fever
  // last longer. Without an enemy or a configuration nothing is added.
  if (enemy && config)
    UpdateFever(m_FeverProgress + WeightRules::FeverForWeight(config->killEnemyAddFeverBase, enemy->weight()));
}

void PlayerEntity::OnHitBlock(BlockEntity* block) {
  const LevelContext* lv = level();
  MBattleDataConfig* config = lv ? lv->config.get() : nullptr;
  if (block && config)
    UpdateFever(m_FeverProgress + WeightRules::FeverForWeight(config->hitBlockAddFeverBase, block->weight));
}

void PlayerEntity::PlayHitFX() {
  // A missing effect skips only the visual; the sound and the haptic pulse still follow.
  if (auto fx = ResourceManager::Load<engine::Node>(GameResourceManager::hitFxPath))
    if (engine::Node* instance = fx.Instantiate()) {
      instance->AddComponent<DelayDestroy>();
      instance->transform()->SetPosition(GetHitPos());
    }
  AudioController::instance()->PlayBattleSound(Audio::sound_hit, transform()->position(), 0.4f);
  engine::haptics::Pulse(engine::HapticImpact::Heavy);
}

engine::Vector3 PlayerEntity::GetHitPos() const {
  // The point moves forward as the pet fattens: at a fat value of 1 it lies 1.2 ahead in fever and
  // 1.7 otherwise, and 1 above the pet's position in both cases.
  const float d = m_Fever ? 1.0f + 0.2f * m_FatValue : 1.2f + 0.5f * m_FatValue;
  return transform()->position() + engine::Vector3(0.0f, 1.0f, d);
}

void PlayerEntity::OnWinStep(int multi) {
  (void)multi;  // every step wins alike
  InputActionSign(MActionStateType::win);
}

// Only asks for the change; the any-state transition for this sign lets it happen from whatever
// state the pet is in.
void PlayerEntity::OnWinParepare() { InputActionSign(MActionStateType::winPrepare); }

void PlayerEntity::OnFail() { InputActionSign(MActionStateType::fail); }
