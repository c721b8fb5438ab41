#pragma once
// An enemy on the track. Its weight is its maxHp: it beats a lighter pet and loses to one at least
// as heavy. It may patrol from side to side while idle, attacks a pet that runs into its trigger,
// and its body grows with its weight.
#include "RunnerGame/LevelContext.h"
#include "SingleGame/RoleEntity.h"
#include "engine/core/Object.h"
#include "engine/core/Reflection.h"
#include "engine/math/Vector.h"

#include <memory>

namespace engine {
class BoxCollider;
class Collider;
class SkinnedMeshRenderer;
}  // namespace engine
class BattleController;
class ColliderTrigger;
class MBattleDataConfig;
class PlayerEntity;
struct BattlePlayerData;

class EnemyEntity : public RoleEntity, public InLevel<EnemyEntity> {
  ENGINE_COMPONENT(EnemyEntity, RoleEntity)
 public:
  float attackRange() const { return m_AttackRange; }
  // The box collider on the enemy's own node, found on first use.
  engine::BoxCollider* boxCollider();
  float weight() const { return static_cast<float>(maxHp); }

  void Awake() override;
  using RoleEntity::Init;
  // Without a player record (the level's case) the enemy keeps its authored model and body.
  virtual void Init(std::shared_ptr<BattlePlayerData> playerData, MBattleDataConfig* dataConfig);
  std::unique_ptr<PlayerActionFSM> InitEnemyActionFSM(BattleController* battleController, EnemyEntity* role);
  // Blend shapes, scale and collider depth for a weight in kilograms (100 is the authored size).
  void UpdateFat(float weight);
  void OnTriggerPlayer(engine::Collider* col);
  void OnTriggerEnter(engine::Collider* other) override;
  void Update() override;
  // Enemies are never held inside the walkable rectangle.
  void ClampPos() override;
  void RegisterBuffProcessor(MultiStateRouting<BattleBuff>* dispacher) override;

 protected:
 public:
  int round = 0;

 protected:
  float m_AttackRange = 0.0f;

 public:
  // The pet this enemy fights; set by the pet at contact.
  engine::Ref<PlayerEntity> curTargetPlayer;

 protected:
  engine::Ref<engine::BoxCollider> m_BoxCollider;
  engine::Vector3 m_ColOriginalSize{0.0f};

 public:
  bool moveHorizontal = false;
  float moveHorSpeed = 2.0f;
  bool isCanAttack = true;

 protected:
  // An optional extra trigger; the enemy's own trigger does its job in the levels.
  engine::Ref<ColliderTrigger> m_PlayerChecker;

 public:
  float checkPlayerRange = 2.0f;
  engine::Ref<engine::SkinnedMeshRenderer> skinnedMesh;
  float fatAffectScale = 1.0f;
  float fatAffectColSize = 1.0f;
};
