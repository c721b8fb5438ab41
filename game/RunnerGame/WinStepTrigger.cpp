/*
 * Runs the base start-up first, then deactivates the effect node if one is assigned, so the step
 * begins without it.
 */
#include "RunnerGame/WinStepTrigger.h"

#include "RunnerGame/ItemEntity.h"
#include "engine/core/Node.h"
#include "engine/core/ReflectionJson.h"

ENGINE_REGISTER_COMPONENT(WinStepTrigger) {
  f("multi", &WinStepTrigger::multi)("hitFX", &WinStepTrigger::hitFX)("hit", &WinStepTrigger::hit);
}

void WinStepTrigger::Start() {
  ViewEntity::Start();
  if (hitFX) hitFX->SetActive(false);
}
