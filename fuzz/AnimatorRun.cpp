/*
 * Builds a chain of three nodes with an animator on the top one, then updates it three times,
 * setting the controller's parameters again before each update.
 */
#include "AnimatorRun.h"

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/World.h"

namespace fuzz {

void RunAnimator(std::shared_ptr<engine::RuntimeAnimatorController> controller) {
  engine::World world;
  engine::Node* model = world.CreateNode("Model");
  world.CreateNode("Head", world.CreateNode("Body", model));
  auto* animator = model->AddComponent<engine::Animator>();
  // Bound before the move below, after which `controller` may be empty; the loop relies on the
  // animator keeping the controller alive.
  const auto& graph = controller->graph();
  animator->SetController(std::move(controller));
  // The first step lets no time pass, so the parameters are also seen at time zero.
  for (float step : {0.0f, 0.02f, 0.5f}) {
    for (const auto& p : graph.parameters()) {
      switch (p.type) {
        case engine::AnimatorControllerParameterType::Float: animator->SetFloat(p.name, 2.0f); break;
        case engine::AnimatorControllerParameterType::Int: animator->SetInteger(p.name, 2); break;
        case engine::AnimatorControllerParameterType::Bool: animator->SetBool(p.name, true); break;
        case engine::AnimatorControllerParameterType::Trigger: animator->SetTrigger(p.name); break;
      }
    }
    animator->Update(step);
  }
}

}  // namespace fuzz
