#pragma once
// A queue of actions that any thread may post and that the main thread runs once a frame.
#include "UtilityShared/AtomLock.h"
#include "engine/core/Component.h"
#include "engine/core/Reflection.h"

#include <functional>
#include <vector>

class MainThread : public engine::Component {
  ENGINE_COMPONENT(MainThread, engine::Component)
 public:
  using Action = std::function<void()>;

  // Creates the instance on a hidden node kept across scene loads; does nothing the second time.
  // Must run on the main thread.
  static void Init();
  // Safe from any thread once Init has run.
  static void PostAction(Action action);
  void AddAction(Action action);

  void Update() override;

 private:
  static inline engine::Ref<MainThread> _instance;
  std::vector<Action> actionList;
  std::vector<Action> runList;
  AtomLock m_Lock;
};
