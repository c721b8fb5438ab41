/*
 * Breaks a block into flying pieces. Start collects the rigid bodies below the node, and GetHit
 * later frees each one, throws it, spins it and sets its removal, so a hit before Start finds
 * nothing to throw. Bomb is a separate effect that only scales the block.
 */
#include "RunnerGame/BlockEntity.h"

#include "Common/Force.h"
#include "Common/TransformAnim.h"
#include "Common/TranslateAnim.h"
#include "RunnerGame/PlayerEntity.h"
#include "SingleGame/BattleController.h"
#include "engine/core/Node.h"
#include "engine/core/ReflectionJson.h"
#include "engine/core/World.h"
#include "engine/math/Random.h"
#include "engine/physics/RigidBody.h"

#include <algorithm>

ENGINE_REGISTER_COMPONENT(BlockEntity) {
  ENGINE_FIELD(weight);
  ENGINE_FIELD(scaleAnim);
  ENGINE_FIELD(hitPower);
  ENGINE_FIELD(randDir);
}

namespace {

constexpr float kPieceLifeTime = 3.0f;

}  // namespace

TransformAnim* BlockEntity::transformAnim() {
  if (!m_TransformAnim) {
    m_TransformAnim = node()->AddComponent<TransformAnim>();
    m_TransformAnim->SetCurve(engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f));
  }
  return m_TransformAnim.get();
}

void BlockEntity::Start() {
  ViewEntity::Start();
  m_Rigids.clear();
  for (engine::RigidBody* body : node()->GetComponentsInChildren<engine::RigidBody>()) m_Rigids.emplace_back(body);
}

void BlockEntity::GetHit(PlayerEntity* player) {
  m_Destroyed = true;
  engine::Random& random = engine::random::Global();
  BattleController* bc = battleController();
  engine::Transform* dynamicNode = bc ? bc->dynamicWidgetsNode() : nullptr;
  for (const auto& ref : m_Rigids) {
    engine::RigidBody* piece = ref.get();
    // A piece destroyed since Start reads as null and is skipped.
    if (!piece) continue;
    engine::Transform* t = piece->transform();
    piece->SetIsKinematic(false);
    piece->SetConstraints(engine::RigidbodyConstraints::None);
    // The shrink lasts as long as the piece lives, so a piece reaches zero size just as it is
    // removed.
    if (scaleAnim) transformAnim()->ScaleTo(t, engine::Vector3(0.0f), kPieceLifeTime, {});

    auto* mover = piece->node()->AddComponent<TranslateAnim>();
    mover->set_isRigidBody(false);
    engine::Vector3 dir;
    float power;
    if (randDir) {
      dir = {random.Range(-0.5f, 0.5f), 1.0f, 1.0f};
      power = static_cast<float>(random.Range(15, 25));
    } else {
      const engine::Vector3 from = player ? player->transform()->position() : transform()->position();
      // A piece straight ahead of the pet has direction (0, 0, 1), which becomes about (0, 0.5,
      // 2.2): the added vector lifts it and pushes it on down the track. Without a player the
      // block's own position is the origin.
      dir = engine::vec::Normalized(t->position() - from) + engine::Vector3(random.Range(-0.25f, 0.25f), 0.5f, 1.2f);
      power = hitPower * static_cast<float>(random.Range(20, 30));
    }
    mover->AddMomentaryForce(Force(dir, power, 0.5f));

    const engine::Vector3 spin(random.Range(-1.0f, 1.0f), random.Range(-1.0f, 1.0f), random.Range(-1.0f, 1.0f));
    transformAnim()->RotateTo(t, spin * random.Range(1000.0f, 2000.0f), 1.0f, {});
    world().Destroy(piece->node(), kPieceLifeTime);
    // Moved pieces no longer hang below the block's node, while the component that shrinks and
    // spins them stays on it.
    if (dynamicNode) piece->node()->SetParent(dynamicNode->node(), true);
  }
}

engine::Sequence BlockEntity::Bomb(engine::Transform* bomb) {
  (void)bomb;  // the block itself swells
  // The block can be destroyed while the sequence waits for a frame, so the loop tests this
  // reference and touches no member after a wait.
  engine::Ref<engine::Transform> self(transform());
  float elapsed = 0.0f;
  while (elapsed < 0.1f && self) {
    elapsed += engine::Time::deltaTime();
    // Halfway, at 0.05 s, the scale is 4. The cap on the ratio makes the last step land on 7 even
    // when a long frame overshoots 0.1 s.
    self->SetLocalScale(
        engine::vec::Lerp(engine::Vector3(1.0f), engine::Vector3(7.0f), std::min(elapsed / 0.1f, 1.0f)));
    co_await engine::WaitNextFrame{};
  }
}
