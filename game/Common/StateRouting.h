#pragma once
// Routes one integer state at a time to the processor registered for it. On a change the new
// state is entered and processed before the old one is exited.
#include "Common/StateProcessor.h"
#include "UtilityShared/GameDebug.h"

#include <any>
#include <map>
#include <memory>

template <class T>
class StateRouting {
 public:
  using Processor = StateProcessor<T>;

  const std::map<int, std::shared_ptr<Processor>>& processorDict() const { return m_StateProcessorDict; }

  // The first processor registered for an id stays.
  void AddStateProcessor(int stateId, std::shared_ptr<Processor> widgetStateProcessor) {
    if (!widgetStateProcessor) return;
    m_StateProcessorDict.emplace(stateId, std::move(widgetStateProcessor));
  }

  void StateProcess(T battleObject, int StateId) { StateProcess(battleObject, StateId, std::any()); }

  void StateProcess(T battleObject, int stateId, const std::any& param) {
    auto found = m_StateProcessorDict.find(stateId);
    if (found == m_StateProcessorDict.end()) {
      GameDebug::LogError("not ContainsKey:" + str::Of(stateId));
      return;
    }
    const bool changed = stateId != preState;
    if (changed) found->second->OnEnter(battleObject, param);
    found->second->ActionProcess(battleObject, param);
    if (changed) {
      auto old = m_StateProcessorDict.find(preState);
      if (old != m_StateProcessorDict.end()) old->second->OnExit(battleObject, param);
    }
    preState = stateId;
  }

 private:
  std::map<int, std::shared_ptr<Processor>> m_StateProcessorDict;
  int preState = -1;
};
