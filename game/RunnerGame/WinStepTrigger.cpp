/*
 * Registers the step's multiplier, effect and hit flag as fields, and hides the effect at the
 * start.
 */
#include "RunnerGame/WinStepTrigger.h"

#include "RunnerGame/ItemEntity.h"
#include "engine/core/Node.h"
#include "engine/core/ReflectionJson.h"

ENGINE_REGISTER_COMPONENT(WinStepTrigger) {
  ENGINE_FIELD(multi);
  ENGINE_FIELD(hitFX);
  ENGINE_FIELD(hit);
}

void WinStepTrigger::Start() {
  ViewEntity::Start();
  if (hitFX) hitFX->SetActive(false);
}
