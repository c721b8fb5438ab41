#pragma once
// Swaps a role's animated model for a physics ragdoll and back. The ragdoll leaves the role on the
// first frame to become its sibling, so the simulation, not the role, moves it.
#include "engine/core/Component.h"
#include "engine/core/Node.h"
#include "engine/core/Reflection.h"
#include "engine/math/Vector.h"

class RagdollCtrl : public engine::Component {
  ENGINE_COMPONENT(RagdollCtrl, engine::Component)
 public:
  engine::Ref<engine::Node> normalGo;
  engine::Ref<engine::Node> ragdollGo;
  // The ragdoll part whose position stands for the ragdoll.
  engine::Ref<engine::Transform> ragdollTrans;

  bool showingRagdoll() const { return m_ShowRagdoll; }
  engine::Vector3 position() const;

  void ShowNormal();
  // Poses the ragdoll like the model and hands it the model's velocity; needs both models.
  void ShowRagdoll();

  void Start() override;
  void Update() override;

 private:
  bool m_ShowRagdoll = false;
};
