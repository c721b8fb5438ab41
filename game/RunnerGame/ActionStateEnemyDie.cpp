#include "RunnerGame/ActionStateEnemyDie.h"

#include "Common/Force.h"
#include "Common/TranslateAnim.h"
#include "EngineUtilities/DoActionDelay.h"
#include "RunnerGame/BossEntity.h"
#include "RunnerGame/IMBattleController.h"
#include "RunnerGame/LevelContext.h"
#include "engine/core/Node.h"
#include "engine/math/Random.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"

#include <algorithm>
#include <typeinfo>

TranslateAnim* ActionStateEnemyDie::translateAnim() {
  RoleEntity* r = role();
  // Later calls reuse the same component; without a role the result is null.
  if (!m_TranslateAnim && r) m_TranslateAnim = r->node()->AddComponent<TranslateAnim>();
  return m_TranslateAnim.get();
}

void ActionStateEnemyDie::OnEnter(FSMState* preState) {
  ActionStateDie::OnEnter(preState);
  auto* enemy = dynamic_cast<EnemyEntity*>(role());
  if (!enemy) return;
  const LevelContext* level = enemy->level();
  if (level) enemy->node()->SetLayer(level->layers.ignoreRaycast);
  if (engine::RigidBody* body = enemy->Rigidbody()) {
    body->SetIsKinematic(false);
    body->SetConstraints(engine::RigidbodyConstraints::FreezeRotation);
  }
  if (engine::Collider* col = enemy->Collider()) col->SetIsTrigger(false);

  if (typeid(*enemy) != typeid(BossEntity)) {
    // Light enemies fly further. A weightless one still gets a finite push.
    const float power = engine::random::Global().Range(250.0f, 500.0f) / (std::max(enemy->maxHp, 1) * 0.05f);
    translateAnim()->AddMomentaryForce(Force({0.0f, 0.0f, 1.0f}, power, 1.0f));
  }

  engine::Ref<engine::Node> body(enemy->node());
  DoActionDelay::DelayAction(3.0f, [body] {
    if (body) body->SetActive(false);
  });

  if (IMBattleController* listener = level ? level->hud() : nullptr) listener->HidePlayerInfo(enemy);
}
