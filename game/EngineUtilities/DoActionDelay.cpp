#include "EngineUtilities/DoActionDelay.h"

#include "UtilityShared/GameDebug.h"
#include "engine/core/Node.h"
#include "engine/core/World.h"

#include <exception>

ENGINE_REGISTER_COMPONENT(DoActionDelay, "DoActionDelay") {}

DoActionDelay* DoActionDelay::instance() {
  if (!m_Instance) m_Instance = engine::Node::Create("DelayAction")->AddComponent<DoActionDelay>();
  return m_Instance.get();
}

void DoActionDelay::DelayDoAction(float time, Action _action) {
  // A failing action is logged and never stops the others.
  Action wrapped = [action = std::move(_action)] {
    if (!action) return;
    try {
      action();
    } catch (const std::exception& e) {
      GameDebug::LogError(std::string(e.what()));
    } catch (...) {
      GameDebug::LogError("unknown exception in a delayed action");
    }
  };
  m_DelayActions.push_back({engine::Time::realtimeSinceStartup(), time, std::move(wrapped)});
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
    run();
    if (destroyed()) return;  // the action tore our node down (a scene load): the rest go with it
  }
}
