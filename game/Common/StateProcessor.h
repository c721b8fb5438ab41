#pragma once
// Handles one state id for a StateRouting: entered when the routed state changes to it, processed
// on every call while it holds, exited when the state changes away.
#include <any>

template <class T>
class StateProcessor {
 public:
  virtual ~StateProcessor() = default;

  virtual void OnEnter(T battleObject, const std::any& param) {
    (void)battleObject;
    (void)param;
  }
  virtual void ActionProcess(T battleObject, const std::any& param) = 0;
  virtual void OnExit(T battleObject, const std::any& param) {
    (void)battleObject;
    (void)param;
  }
};
