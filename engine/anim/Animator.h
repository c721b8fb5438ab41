#pragma once
// Plays a controller on the node it sits on: the clips' curves move the node and the nodes at their
// paths below it, the clips' events arrive as node messages, and named parameters drive the
// transitions between states.
//
// Frame step: the animator advances in its LateUpdate, by Time::deltaTime() (so the time scale
// applies) times its speed, after the per-frame hooks and sequences that set its parameters. Per
// layer: the current state (and the destination of a running cross-fade) advance; a finished
// cross-fade hands over; otherwise the first transition whose conditions hold (any-state ones first,
// then the current state's, in their order) starts, and the triggers it tests are reset. Then the
// pose is written: layers in order, each over the one before by its weight, cross-fades blending
// linearly (rotations by slerp); a property some clip animates and the playing clips do not takes
// the value the node had when the animator bound it. Events fire in time order, once per pass of
// the playhead over them (several passes in one long step each fire; a step over more than a hundred
// passes fires each event once), from the current state and a cross-fade's destination. While the
// step is zero (speed 0, time scale 0) time, transitions and events stand still and the pose holds;
// a step, speed, normalised time or cross-fade duration that is not finite is refused with an error
// line, and so is a step too large to count in normalised time.
//
// Normalised time counts passes: 2.25 is a quarter into the third pass (it keeps growing past 1
// for clips that do not loop, which hold their last pose; a loop wraps back to its first pass
// after 2^24 passes). Playback calls take effect at once.
//
// Culling: an animator that is not AlwaysAnimate works only while it is seen, that is while a
// renderer at or below its node was drawn in this frame or the one before (renderers report it
// through NoteRendered; where nothing draws, nothing is seen). Unseen, CullUpdateTransforms keeps
// time, transitions and events going and leaves the pose as it was; CullCompletely stands still.
// Names are looked up by Animator::StringToHash: 32-bit FNV-1a of the UTF-8 bytes, as an int.
// Errors (no controller, an unknown state, layer or parameter, a parameter of another type) give one
// error line per animator and name, however often they are repeated.
#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"

#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace engine {

enum class AnimatorCullingMode { AlwaysAnimate, CullUpdateTransforms, CullCompletely };
ENGINE_ENUM_NAMES(AnimatorCullingMode, AlwaysAnimate, CullUpdateTransforms, CullCompletely)

struct AnimatorStateInfo {
  int fullPathHash = 0;   // of "Layer.State"
  int nameHash = 0;       // the same as fullPathHash
  int shortNameHash = 0;  // of "State"
  float normalizedTime = 0.0f;
  float length = 0.0f;  // seconds of one pass at speed 1
  float speed = 0.0f;   // the state's speed with its multiplier
  bool loop = false;

  // True for the state's own name or its "Layer.State" path.
  bool IsName(std::string_view name) const;
};

class Animator final : public Component {
  ENGINE_COMPONENT(Animator, Component)
 public:
  // As a normalised time: keep a state that is already playing where it is, start others at 0.
  static constexpr float kFromCurrent = -std::numeric_limits<float>::infinity();
  static int StringToHash(std::string_view name);

  const std::shared_ptr<RuntimeAnimatorController>& controller() const { return m_controller; }
  // The new controller is bound (and starts from its defaults) on next use.
  void SetController(std::shared_ptr<RuntimeAnimatorController> controller) { m_controller = std::move(controller); }
  AnimatorCullingMode cullingMode() const { return m_cullingMode; }
  void SetCullingMode(AnimatorCullingMode mode) { m_cullingMode = mode; }
  // A renderer at or below the animator's node was drawn in this frame.
  void NoteRendered();
  float speed() const { return m_speed; }
  void SetSpeed(float speed) { m_speed = speed; }

  // ---- parameters ----------------------------------------------------------------------------
  // The controller's parameters (empty without a controller).
  const std::vector<AnimatorControllerParameter>& parameters();
  bool HasParameter(std::string_view name);
  void SetFloat(std::string_view name, float value);
  float GetFloat(std::string_view name);
  void SetInteger(std::string_view name, int value);
  int GetInteger(std::string_view name);
  void SetBool(std::string_view name, bool value);
  // Bools, and triggers (set until a transition uses them or ResetTrigger).
  bool GetBool(std::string_view name);
  void SetTrigger(std::string_view name);
  void ResetTrigger(std::string_view name);

  // ---- playback --------------------------------------------------------------------------------
  // A state by name ("Idle" or "Base Layer.Idle") or hash of either, on a layer (-1: the first
  // layer that has it), at a normalised time. Ends a cross-fade on that layer.
  void Play(std::string_view stateName, int layer = -1, float normalizedTime = kFromCurrent);
  void Play(int stateHash, int layer = -1, float normalizedTime = kFromCurrent);
  // Blends over `duration` seconds into the state, which starts at `normalizedTime`. With
  // kFromCurrent, a state already playing or being faded to is left as it is.
  void CrossFade(std::string_view stateName, float duration, int layer = -1, float normalizedTime = kFromCurrent);
  void CrossFade(int stateHash, float duration, int layer = -1, float normalizedTime = kFromCurrent);

  AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer);
  // The destination of a running cross-fade; all zero when there is none.
  AnimatorStateInfo GetNextAnimatorStateInfo(int layer);
  bool IsInTransition(int layer);
  int layerCount();
  float GetLayerWeight(int layer);
  // The first layer always plays at full weight.
  void SetLayerWeight(int layer, float weight);

  // Puts bound nodes back to the pose they were bound in, binds the controller's paths anew and
  // starts over: parameters at their defaults, each layer in its default state at time 0.
  void Rebind();
  // Advances by `deltaTime` seconds (times speed) and writes the pose; LateUpdate calls it.
  using Component::Update;
  void Update(float deltaTime);

  void Awake() override;
  void LateUpdate() override;

 private:
  struct Pose {
    Vector3 position{0.0f};
    Quaternion rotation{1.0f, 0.0f, 0.0f, 0.0f};
    Vector3 scale{1.0f};
  };
  enum Channel : std::uint8_t { kPosition = 1, kRotation = 2, kScale = 4 };
  struct Binding {
    Ref<Transform> target;
    std::uint8_t channels = 0;  // what some clip animates
    Pose rest;                  // the node's pose when bound
  };
  struct BoundState {
    std::shared_ptr<AnimationClip> clip;  // after overrides
    std::vector<int> curveTargets;        // binding per clip curve, -1 when its node is missing
    double length = 1.0;                  // seconds per pass
    bool loop = false;
    int shortNameHash = 0;
    int fullPathHash = 0;
  };
  struct Playback {
    int state = -1;
    double time = 0.0;  // normalised
  };
  struct LayerRuntime {
    Playback current, next;  // next.state >= 0 while cross-fading
    float fadeElapsed = 0.0f, fadeDuration = 0.0f;
    bool fadeFromSnapshot = false;  // an interrupted cross-fade's frozen pose is the fade's source
    float weight = 1.0f;
    std::vector<Pose> pose;  // as last evaluated
    std::vector<Pose> snapshot;
  };
  struct Value {
    float f = 0.0f;
    int i = 0;
    bool b = false;  // bools and triggers
  };

  // Binds the controller when it changed; false when there is none.
  bool Bind();
  // Bind(), logging (once) when there is no controller.
  bool Ready();
  void ReportOnce(const std::string& what);
  int Parameter(std::string_view name, AnimatorControllerParameterType type, bool orTrigger = false);
  int LayerIndex(int layer);
  // Layer and state of a hash, or false (after an error line about `label`).
  bool FindState(int hash, int layer, const std::string& label, int& layerOut, int& stateOut);
  bool FiniteOrReported(float value, const char* what, int layer, int state);
  void PlayState(int layer, int state, float normalizedTime);
  void CrossFadeState(int layer, int state, float duration, float normalizedTime);
  AnimatorStateInfo Info(int layer, const Playback& p) const;

  void Step(int layer, float dt);
  // Moves the playhead and collects the events it passes; returns where it ended before any wrap.
  double Advance(int layer, Playback& p, float dt);
  void CollectEvents(const BoundState& s, double from, double to);
  const AnimatorStateTransition* FindTransition(int layer, double before, double after) const;
  bool ConditionsHold(const AnimatorStateTransition& t) const;
  void Sample(int layer, const Playback& p, std::vector<Pose>& pose) const;
  float StateSpeed(int layer, int state) const;
  void EvaluatePose();
  static void Blend(std::vector<Pose>& into, const std::vector<Pose>& target, float t);
  static void Apply(const Binding& binding, const Pose& pose);

  std::shared_ptr<RuntimeAnimatorController> m_controller;
  float m_speed = 1.0f;
  bool m_applyRootMotion = false;  // read from templates; root motion is not applied
  AnimatorCullingMode m_cullingMode = AnimatorCullingMode::AlwaysAnimate;
  long m_renderedFrame = -2;  // the last frame a renderer below was drawn in

  std::shared_ptr<RuntimeAnimatorController> m_bound;
  const AnimatorController* m_graph = nullptr;
  std::vector<Value> m_values;
  std::vector<Binding> m_bindings;
  std::vector<std::vector<BoundState>> m_states;  // per layer, per state
  std::vector<LayerRuntime> m_layers;
  std::vector<Pose> m_pose, m_scratch;
  std::vector<AnimationClip::Event> m_events;  // fired this step, sent after the pose is written
  std::unordered_set<std::string> m_reported;
};

}  // namespace engine
