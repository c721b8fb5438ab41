/*
 * Spawns a short-lived copy of a hidden dust effect when ground enters the trigger, limited by a
 * time stamp.
 */
#include "RunnerGame/SmokeTrigger.h"

#include "engine/core/Node.h"
#include "engine/core/ReflectionJson.h"
#include "engine/core/Template.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"

ENGINE_REGISTER_COMPONENT(SmokeTrigger) { ENGINE_FIELD(fxpref); }

void SmokeTrigger::Start() {
  engine::Component::Start();
  if (fxpref) fxpref->SetActive(false);
}

void SmokeTrigger::OnTriggerEnter(engine::Collider* other) {
  if (const LevelContext* lv = level(); !lv || other->node()->layer() != lv->layers.ground) return;
  const float now = engine::Time::time();
  // The stamp starts at -playInterval, so a contact at time 0 already passes.
  if (now - m_LastPlayFXTime < playInterval) return;
  m_LastPlayFXTime = now;
  if (!fxpref) return;
  engine::Node* fx = engine::Instantiate(*fxpref.get());
  // Start hid the source node, so the copy is switched on explicitly.
  fx->SetActive(true);
  fx->transform()->SetPosition(transform()->position() + engine::Vector3(0.0f, 0.25f, 0.5f));
  world().Destroy(fx, 3.0f);
}
