/*
 * Switches a role between two parallel node trees, an animated model and a ragdoll. While the
 * model shows, Update drags the ragdoll's node along; while the ragdoll shows, Update moves this
 * node after it. ShowRagdoll copies pose and velocity once, at the switch, and from then on no
 * part is posed here.
 */
#include "SingleGame/RagdollCtrl.h"

#include "UtilityShared/GameDebug.h"

#include "engine/core/ReflectionJson.h"
#include "engine/core/Transform.h"
#include "engine/physics/RigidBody.h"

#include <vector>

ENGINE_REGISTER_COMPONENT(RagdollCtrl) {
  ENGINE_FIELD(normalGo);
  ENGINE_FIELD(ragdollGo);
  ENGINE_FIELD(ragdollTrans);
}

engine::Vector3 RagdollCtrl::position() const {
  if (m_ShowRagdoll && ragdollTrans) return ragdollTrans->position();
  if (normalGo) return normalGo->transform()->position();
  return transform()->position();
}

void RagdollCtrl::Start() {
  engine::Component::Start();
  // As a child, the ragdoll would be shifted again each time Update sets this node's position from
  // the ragdoll's own.
  if (ragdollGo) ragdollGo->SetParent(node()->parent(), true);
}

void RagdollCtrl::ShowNormal() {
  m_ShowRagdoll = false;
  if (normalGo) normalGo->SetActive(true);
  if (ragdollGo) ragdollGo->SetActive(false);
}

void RagdollCtrl::ShowRagdoll() {
  if (!normalGo || !ragdollGo) {
    GameDebug::LogError("RagdollCtrl.ShowRagdoll needs both the normal model and the ragdoll");
    return;
  }
  m_ShowRagdoll = true;
  normalGo->SetActive(false);
  ragdollGo->SetActive(true);

  // The lists are paired by index, so both trees must keep their parts in the same order: entry 3
  // of the model poses entry 3 of the ragdoll.
  const auto normals = normalGo->GetComponentsInChildren<engine::Transform>(true);
  const auto ragdolls = ragdollGo->GetComponentsInChildren<engine::Transform>(true);
  // The two models are built alike; a shorter ragdoll takes the pose of the parts it has.
  const std::size_t count = std::min(normals.size(), ragdolls.size());
  if (ragdolls.size() < normals.size())
    GameDebug::LogError("ragdoll " + ragdollGo->name() + " has fewer parts than its model " + normalGo->name());
  // The ragdoll's root no longer shares the model's parent: it takes the model's world pose, and
  // every part below it the local pose of its twin.
  if (count > 0) ragdolls[0]->SetPositionAndRotation(normals[0]->position(), normals[0]->rotation());
  for (std::size_t i = 1; i < count; ++i) {
    ragdolls[i]->SetLocalPosition(normals[i]->localPosition());
    ragdolls[i]->SetLocalRotation(normals[i]->localRotation());
  }

  // One body of the model supplies the velocity and all the ragdoll's bodies receive that same
  // value, so the parts set off together.
  if (auto* body = normalGo->GetComponentInChildren<engine::RigidBody>(true)) {
    const engine::Vector3 velocity = body->velocity();
    for (auto* part : ragdollGo->GetComponentsInChildren<engine::RigidBody>(true)) part->SetVelocity(velocity);
  }
}

void RagdollCtrl::Update() {
  engine::Component::Update();
  if (m_ShowRagdoll) {
    if (ragdollGo) transform()->SetPosition(ragdollGo->transform()->position());
  } else if (normalGo && ragdollGo) {
    ragdollGo->transform()->SetPosition(normalGo->transform()->position());
  }
}
