#pragma once
// Handles the routed items of one class for a MultiStateRouting: entered when an item of the class
// first shows up, processed every pass while it is there, exited when it is gone.
template <class T>
class MultiStateProcessor {
 public:
  virtual ~MultiStateProcessor() = default;

  virtual void OnEnter(T& item) { (void)item; }
  virtual void BuffProcess(T& item) = 0;
  virtual void OnExit(T& item) { (void)item; }
  virtual void OnDestroy() {}
};
