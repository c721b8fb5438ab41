#pragma once
// The player's pet. It runs forward on its own and is steered sideways; food makes it fatter and
// its weight decides every fight (the rules are in WeightRules.h). Eating, smashing and
// defeating fill the fever gauge; a full gauge starts a timed fever in which it runs faster, spins
// and knocks out whatever it touches. At the boss its weight becomes its hit points.
#include "RunnerGame/LevelContext.h"
#include "RunnerGame/WeightRules.h"
#include "SingleGame/RoleEntity.h"
#include "engine/core/Object.h"
#include "engine/core/Sequence.h"
#include "engine/math/Vector.h"

#include <memory>

namespace engine {
class BoxCollider;
class Collider;
class Node;
class SkinnedMeshRenderer;
}  // namespace engine
class BlockEntity;
class BossEntity;
class ColliderTrigger;
class EnemyEntity;
class ItemEntity;
class MBattleDataConfig;
class TransformAnim;
class TranslateAnim;
struct BattlePlayerData;

class PlayerEntity : public RoleEntity, public InLevel<PlayerEntity> {
  ENGINE_COMPONENT(PlayerEntity, RoleEntity)
 public:
  // Degrees per frame at full fever spin.
  static constexpr float feverRotateSpeed = 20.0f;

  const engine::Vector3& ctrlMoveVec() const { return m_CtrlMoveVec; }
  float fatValue() const { return m_FatValue; }
  // The pet's own collider taken as a box, found on first use.
  engine::BoxCollider* boxCollider();
  float feverProgress() const { return m_FeverProgress; }
  bool fever() const { return m_Fever; }
  float feverTime() const { return m_FeverTime; }
  TranslateAnim* translateAnim();
  TransformAnim* transformAnim();
  // Kilograms.
  float weight() const { return WeightRules::WeightOf(m_FatValue); }
  bool win() const;
  bool fail() const;

  bool isTrigger() const override { return false; }
  bool inStay() const override;
  void Awake() override;
  void Start() override;
  void StopMove() override;
  void ReceiveDamage(RoleEntity* attacker, int damage) override;
  using RoleEntity::ReceiveDamage;
  void Update() override;
  // Only x is held inside the level's sideways bounds.
  void ClampPos() override;
  // Sets the velocity command without turning the pet.
  void Move(engine::Vector3 vec, float moveSpeed) override;
  void FixedUpdate() override;
  // The role's view step, which puts the model back at the pet's node; the fever ball is drawn
  // lifted above it instead.
  void ViewUpdate() override;
  void RegisterBuffProcessor(MultiStateRouting<BattleBuff>* dispacher) override;
  void OnTriggerEnter(engine::Collider* other) override;

  using RoleEntity::Init;
  virtual void Init(std::shared_ptr<BattlePlayerData> playerData, MBattleDataConfig* dataConfig);
  std::unique_ptr<PlayerActionFSM> InitPlayerActionFSM(BattleController* battleController, PlayerEntity* role);

  void MoveForward();
  void OptMove(engine::Vector3 vec);
  void OptStop();
  void OptAttack();
  void SetMoveVec(engine::Vector3 moveVec) { m_CtrlMoveVec = moveVec; }
  // How far above the pet's node, in its own units, the model is drawn (0 on the node).
  void SetModelLift(float lift) { m_ModelLift = lift; }
  void StopMoveHor();
  void OnGetItem(ItemEntity* bagEntity);
  void UpdateFat(float value, bool anim);
  void SetBlendShape(float overWeight);
  engine::Sequence UpdateFatAnim(float oldValue, float targetValue);
  void UpdateFever(float value);
  void AddFever(float v) { UpdateFever(m_FeverProgress + v); }
  void OnTriggerEnemy(engine::Collider* col);
  void OnKillEnemy(EnemyEntity* enemy);
  void OnHitBlock(BlockEntity* block);
  void PlayHitFX();
  engine::Vector3 GetHitPos() const;
  void OnWinStep(int multi);
  void OnWinParepare();
  void OnFail();

 protected:
  void ReceiveDamage(BattleBuffDamage* lifeTimeDamage) override;

 private:
  engine::Vector3 m_CtrlMoveVec{0.0f};
  float m_FatValue = 0.0f;
  engine::Ref<engine::BoxCollider> m_BoxCollider;
  engine::Vector3 m_ColOriginalSize{0.0f};
  float m_FeverProgress = 0.0f;
  bool m_Fever = false;
  float m_FeverTime = 2.0f;
  float m_NormalSpeed = 0.0f;

 public:
  float feverSpeed = 5.0f;
  engine::Ref<engine::Node> feverFX;
  engine::Ref<engine::Node> smokeFX;

 private:
  engine::Ref<TranslateAnim> m_TranslateAnim;
  engine::Ref<TransformAnim> m_TransformAnim;
  engine::Ref<ColliderTrigger> m_EnemyChecker;

 public:
  float checkEnemyRange = 2.0f;
  engine::Ref<engine::SkinnedMeshRenderer> skinnedMesh;
  float fatAffectScale = 1.0f;
  float fatAffectColSize = 1.0f;
  engine::Ref<EnemyEntity> curTargetEnemy;
  engine::Ref<BlockEntity> curTargetBlock;
  engine::Ref<BossEntity> curTargetBoss;
  float horLerpSpeed = 0.05f;

 private:
  float m_CurValue = 0.0f;
  engine::Vector3 m_MoveHor{0.0f};
  float m_ModelLift = 0.0f;

 public:
  float moveHorFactor = 0.3f;
};
