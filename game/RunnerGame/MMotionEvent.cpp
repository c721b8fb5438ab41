/*
 * Binds the node message "OnThrow" to its handler and finds the PlayerEntity on this node or above
 * it.
 */
#include "RunnerGame/MMotionEvent.h"

#include "RunnerGame/PlayerEntity.h"
#include "engine/core/Node.h"
#include "engine/core/ReflectionJson.h"

ENGINE_REGISTER_COMPONENT(MMotionEvent) {}

void MMotionEvent::Awake() {
  engine::Component::Awake();
  RegisterMessage("OnThrow", [this](const std::string&) { OnThrow(); });
}

void MMotionEvent::Start() {
  engine::Component::Start();
  m_Player = node()->GetComponentInParent<PlayerEntity>();
}
