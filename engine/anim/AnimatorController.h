#pragma once
// An animator's state machine: parameters, layers of states playing clips, and the transitions
// between them.
//
// JSON (a ".controller" file):
//   { "parameters": [ { "name": "State", "type": "Int", "default": 1 },
//                     { "name": "Attack", "type": "Trigger" } ],
//     "layers": [ { "name": "Base Layer", "weight": 1, "defaultState": "Idle",
//       "states": [ { "name": "Idle", "clip": "Anim/Pet/Idle", "speed": 1, "speedParameter": "RunSpeed",
//                     "transitions": [ { "to": "Run", "duration": 0.1, "hasExitTime": false,
//                                        "exitTime": 0.9, "offset": 0,
//                                        "conditions": [ { "parameter": "State", "mode": "Equals",
//                                                          "threshold": 2 } ] } ] },
//                   { "name": "Run", "clip": { ...an inline clip... } } ],
//       "anyState": [ { "to": "Die", "canTransitionToSelf": false, "conditions": [ ... ] } ] } ] }
//
// Parameter types: "Float", "Int", "Bool", "Trigger"; "default" is a number or a bool. Condition
// modes: "If"/"IfNot" (bools and triggers), "Greater"/"Less"/"Equals"/"NotEqual" (numbers, against
// "threshold"). A transition's duration is a fixed cross-fade in seconds (default 0); "offset" is
// the normalised time the destination starts at; "hasExitTime" defaults to whether "exitTime"
// (normalised, default 1) is given. A transition needs a condition or an exit time; any-state
// transitions need a condition. "speedParameter" names a float parameter the state's speed is
// multiplied by. Layer names default to "Base Layer" for the first and "Layer N" after; the
// default state defaults to the first. Faulty parts are reported and left out; the rest loads.
#include "engine/anim/RuntimeAnimatorController.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class AnimationClip;

enum class AnimatorControllerParameterType { Float, Int, Bool, Trigger };

struct AnimatorControllerParameter {
  std::string name;
  AnimatorControllerParameterType type = AnimatorControllerParameterType::Float;
  float defaultFloat = 0.0f;
  int defaultInt = 0;
  bool defaultBool = false;
};

enum class AnimatorConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

struct AnimatorCondition {
  AnimatorConditionMode mode = AnimatorConditionMode::If;
  int parameter = 0;  // index into the controller's parameters
  float threshold = 0.0f;
};

struct AnimatorStateTransition {
  int destination = 0;  // index into the layer's states
  std::vector<AnimatorCondition> conditions;
  bool hasExitTime = false;
  float exitTime = 1.0f;
  float duration = 0.0f;
  float offset = 0.0f;
  bool canTransitionToSelf = false;  // any-state transitions only
};

struct AnimatorState {
  std::string name;
  std::shared_ptr<AnimationClip> clip;  // null: the state plays no pose and lasts one second
  float speed = 1.0f;
  int speedParameter = -1;  // a float parameter multiplying the speed, or -1
  std::vector<AnimatorStateTransition> transitions;
};

struct AnimatorControllerLayer {
  std::string name;
  float defaultWeight = 1.0f;  // the first layer always plays at full weight
  int defaultState = 0;
  std::vector<AnimatorState> states;
  std::vector<AnimatorStateTransition> anyStateTransitions;
};

class AnimatorController final : public RuntimeAnimatorController {
 public:
  static const std::vector<std::string>& Extensions();
  static std::shared_ptr<AnimatorController> Import(const std::filesystem::path& file, const std::string& path);
  // Null (after an error line naming `source`) when the text is not a controller.
  static std::shared_ptr<AnimatorController> Parse(std::string_view text, const std::string& source);

  const std::vector<AnimatorControllerParameter>& parameters() const { return m_parameters; }
  // Index of the named parameter, or -1.
  int FindParameter(std::string_view name) const;
  const std::vector<AnimatorControllerLayer>& layers() const { return m_layers; }

  const AnimatorController& graph() const override { return *this; }
  std::shared_ptr<AnimationClip> ClipFor(const std::shared_ptr<AnimationClip>& clip) const override { return clip; }

 private:
  friend class ControllerReader;
  std::vector<AnimatorControllerParameter> m_parameters;
  std::vector<AnimatorControllerLayer> m_layers;
};

}  // namespace engine
