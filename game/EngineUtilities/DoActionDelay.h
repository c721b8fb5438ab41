#pragma once
// Runs actions once their delay in real seconds has passed, checked every frame. One shared
// instance lives on its own "DelayAction" node of the current scene; owners that want their
// pending actions to die with them add a private instance to their own node.
#include "engine/core/Component.h"
#include "engine/core/Reflection.h"

#include <functional>
#include <vector>

class DoActionDelay : public engine::Component {
  ENGINE_COMPONENT(DoActionDelay, engine::Component)
 public:
  using Action = std::function<void()>;

  // The shared instance; a new "DelayAction" node when there is none (or it went with a scene).
  static DoActionDelay* instance();
  static void DelayAction(float time, Action _action) { instance()->DelayDoAction(time, std::move(_action)); }

  // Runs `_action` once `time` real seconds have passed (at the earliest in the next check).
  void DelayDoAction(float time, Action _action);

  void Update() override;

  std::size_t pendingCount() const { return m_DelayActions.size(); }

 private:
  struct DelayActionStruct {
    float beginTime;
    float duration;
    Action action;
  };
  static inline engine::Ref<DoActionDelay> m_Instance;
  std::vector<DelayActionStruct> m_DelayActions;
};
