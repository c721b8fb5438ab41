#include "EngineUtilities/DoActionDelay.h"

#include "engine/core/Guarded.h"
#include "engine/core/Node.h"
#include "engine/core/ReflectionJson.h"
#include "engine/core/World.h"

ENGINE_REGISTER_COMPONENT(DoActionDelay) {}

DoActionDelay* DoActionDelay::instance() {
  if (!m_Instance) m_Instance = engine::Node::Create("DelayAction")->AddComponent<DoActionDelay>();
  return m_Instance.get();
}

void DoActionDelay::DelayDoAction(float time, Action _action) {
  m_DelayActions.push_back({engine::Time::realtimeSinceStartup(), time, std::move(_action)});
}

void DoActionDelay::Update() {
  // The length is read at every step: an action added by a running one is seen in this same pass.
  std::size_t i = 0;
  while (i < m_DelayActions.size()) {
    const float now = engine::Time::realtimeSinceStartup();
    if (now - m_DelayActions[i].beginTime < m_DelayActions[i].duration) {
      ++i;
      continue;
    }
    Action run = std::move(m_DelayActions[i].action);
    m_DelayActions.erase(m_DelayActions.begin() + static_cast<std::ptrdiff_t>(i));
    // A failing action is reported and never stops the others.
    if (run) engine::Guarded(this, "delayed action", run);
    if (destroyed()) return;  // the action tore our node down (a scene load): the rest go with it
  }
}
