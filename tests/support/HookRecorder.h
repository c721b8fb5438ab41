#pragma once
// A component that writes every hook it receives into a shared log as "name:Hook".
#include "engine/core/Component.h"
#include "engine/core/Node.h"
#include "engine/core/Reflection.h"

#include <functional>
#include <string>
#include <vector>

namespace testing_support {

class HookRecorder : public engine::Component {
  ENGINE_COMPONENT(HookRecorder, engine::Component)
 public:
  static std::vector<std::string>& Log() {
    static std::vector<std::string> log;
    return log;
  }
  std::string label = "r";
  // Optional extra work inside a hook, for tests that change the world from a hook.
  std::function<void(const std::string& hook)> onHook;

  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void FixedUpdate() override { Note("FixedUpdate"); }
  void Update() override { Note("Update"); }
  void LateUpdate() override { Note("LateUpdate"); }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }

 private:
  void Note(const char* hook) {
    Log().push_back(label + ":" + hook);
    if (onHook) onHook(hook);
  }
};

}  // namespace testing_support
