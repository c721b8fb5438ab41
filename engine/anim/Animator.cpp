/*
 * Runs a controller's layers as state machines and writes the blended result to the bound
 * transforms. Parameter and playback calls go through Bind first, which rebuilds the runtime
 * tables when the controller pointer has changed; values, layers and states keep the controller's
 * order, so its indices work directly on them. Update steps the layers in order, evaluates and
 * applies the pose, and sends the collected events last. Play, CrossFade and the transitions found
 * in a step all end in PlayState or CrossFadeState.
 */
#include "engine/anim/Animator.h"

#include "engine/anim/AnimationClip.h"
#include "engine/base/Log.h"
#include "engine/core/Node.h"
#include "engine/core/ReflectionJson.h"
#include "engine/core/ScratchList.h"
#include "engine/core/World.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <unordered_map>

namespace engine {

using ParamType = AnimatorControllerParameterType;

ENGINE_REGISTER_COMPONENT(Animator) {
  f("controller", &Animator::m_controller)("speed", &Animator::m_speed)(
      "applyRootMotion", &Animator::m_applyRootMotion)("cullingMode", &Animator::m_cullingMode);
}

namespace {

// A step spanning more loop passes than this fires each event once rather than once a pass: no
// listener follows such a rate, and the step costs the same however wild the speed.
constexpr double kMaxEventPasses = 100.0;
// A looping playhead this many passes in wraps back into the first pass, before doubles (and the
// float state info long before them) lose the position within the pass.
constexpr double kWrapPasses = 16777216.0;

const char* TypeName(ParamType t) {
  switch (t) {
    case ParamType::Float: return "float";
    case ParamType::Int: return "int";
    case ParamType::Bool: return "bool";
    case ParamType::Trigger: return "trigger";
  }
  return "?";
}

// The marker is not finite itself, so callers test for it before FiniteOrReported. Plus infinity
// and NaN do not match here and are refused there.
bool IsFromCurrent(float normalizedTime) { return std::isinf(normalizedTime) && normalizedTime < 0.0f; }

// (Through fmt: g++ 12 warns falsely about "'" + std::string(name) + "'".)
std::string Quoted(std::string_view name) { return fmt::format("'{}'", name); }

}  // namespace

bool AnimatorStateInfo::IsName(std::string_view name) const {
  int h = Animator::StringToHash(name);
  return h == fullPathHash || h == shortNameHash;
}

int Animator::StringToHash(std::string_view name) {
  std::uint32_t h = 2166136261u;
  // Bytes are taken as unsigned: a signed char would sign-extend values from 0x80 up and change
  // the hash of names outside ASCII. The multiplication wraps modulo 2^32.
  for (unsigned char c : name) {
    h ^= c;
    h *= 16777619u;
  }
  return static_cast<int>(h);
}

// ---- binding -------------------------------------------------------------------------------------

void Animator::Awake() { Bind(); }

void Animator::LateUpdate() { Update(Time::deltaTime()); }

void Animator::NoteRendered() { m_renderedFrame = world().time().frameCount; }

// Compares pointers rather than relying on SetController, so any change to m_controller is picked
// up on next use. m_bound shares ownership of the controller that m_graph was taken from, which
// matters between a SetController and the next Bind.
bool Animator::Bind() {
  if (m_controller != m_bound) Rebind();
  return m_graph != nullptr;
}

bool Animator::Ready() {
  if (Bind()) return true;
  ReportOnce("has no controller");
  return false;
}

// The whole message is the key, so the same fault with another name or layer still gets its own
// line. Rebind clears the set, so a new controller reports afresh.
void Animator::ReportOnce(const std::string& what) {
  if (m_reported.insert(what).second)
    log::Error("animator on '" + (node() ? node()->Path() : std::string("?")) + "' " + what);
}

void Animator::Rebind() {
  // Old bindings are put back to rest before anything is captured below. Otherwise a node bound
  // again would record its half-animated pose as its new rest pose.
  for (const auto& b : m_bindings) Apply(b, b.rest);
  m_bindings.clear();
  m_states.clear();
  m_layers.clear();
  m_values.clear();
  m_reported.clear();
  m_bound = m_controller;
  m_graph = m_controller ? &m_controller->graph() : nullptr;
  if (!m_graph || !node()) return;

  // One value per parameter in the controller's order: an index from FindParameter, a condition or
  // a speedParameter indexes both lists.
  for (const auto& p : m_graph->parameters()) {
    Value v;
    v.f = p.defaultFloat;
    v.i = p.defaultInt;
    v.b = p.defaultBool;
    m_values.push_back(v);
  }

  std::unordered_map<std::string, int> byPath;
  auto bind = [&](const AnimationClip::Curve& curve, const std::string& clipName) {
    // The -1 stays in the map when the node is missing, so a path used by many curves is searched
    // for and warned about once per rebind, and its later curves get -1 silently.
    auto [it, added] = byPath.emplace(curve.path, -1);
    if (added) {
      if (Node* n = node()->Find(curve.path)) {
        Transform* t = n->transform();
        it->second = static_cast<int>(m_bindings.size());
        m_bindings.push_back({t, 0, {t->localPosition(), t->localRotation(), t->localScale()}});
      } else {
        log::Warning("animator on '" + node()->Path() + "': clip '" + clipName + "' animates '" + curve.path +
                     "', which is not below it");
      }
    }
    // Curves from different clips and layers on one path share a binding, whose mask gathers every
    // property any of them animates. Indices are kept rather than pointers because m_bindings may
    // still grow.
    if (it->second >= 0)
      m_bindings[it->second].channels |= curve.property == AnimationClip::Property::Position   ? kPosition
                                         : curve.property == AnimationClip::Property::Rotation ? kRotation
                                                                                               : kScale;
    return it->second;
  };

  const auto& layers = m_graph->layers();
  for (std::size_t l = 0; l < layers.size(); ++l) {
    std::vector<BoundState> states;
    for (const auto& def : layers[l].states) {
      BoundState s;
      s.clip = m_controller->ClipFor(def.clip);
      s.shortNameHash = StringToHash(def.name);
      s.fullPathHash = StringToHash(layers[l].name + "." + def.name);
      if (s.clip) {
        s.loop = s.clip->loop();
        // A state without a clip, or with one of zero length, keeps the default of 1 second per
        // pass. Advance and CollectEvents divide by this length, so it must never be zero.
        if (s.clip->length() > 0.0f) s.length = s.clip->length();
        // One target is stored per curve, -1 included, because Sample pairs curves and targets by
        // index.
        for (const auto& curve : s.clip->curves()) s.curveTargets.push_back(bind(curve, s.clip->name()));
      }
      states.push_back(std::move(s));
    }
    m_states.push_back(std::move(states));
    LayerRuntime layer;
    layer.current.state = layers[l].states.empty() ? -1 : layers[l].defaultState;
    layer.weight = l == 0 ? 1.0f : layers[l].defaultWeight;
    m_layers.push_back(std::move(layer));
  }
  m_pose.clear();
  // Every pose vector has one entry per binding, which Blend relies on. Starting the layers at
  // rest also gives a cross-fade interrupted before the first evaluation a valid pose to snapshot.
  for (const auto& b : m_bindings) m_pose.push_back(b.rest);
  for (auto& layer : m_layers) layer.pose = m_pose;
}

// ---- parameters ----------------------------------------------------------------------------------

int Animator::Parameter(std::string_view name, ParamType type, bool orTrigger) {
  // Gives the index into both parameters() and m_values, or -1 after an error line. Setters then
  // do nothing and getters return zero or false.
  if (!Ready()) return -1;
  int i = m_graph->FindParameter(name);
  if (i < 0) {
    ReportOnce("has no parameter '" + std::string(name) + "'");
    return -1;
  }
  ParamType actual = m_graph->parameters()[i].type;
  // Only GetBool passes orTrigger, so a trigger can be read as a bool but SetBool on one is
  // refused.
  if (actual != type && !(orTrigger && actual == ParamType::Trigger)) {
    ReportOnce("has parameter '" + std::string(name) + "' of type " + TypeName(actual) + ", not " + TypeName(type));
    return -1;
  }
  return i;
}

const std::vector<AnimatorControllerParameter>& Animator::parameters() {
  static const std::vector<AnimatorControllerParameter> none;
  // Asking for the list, like HasParameter and layerCount, uses Bind instead of Ready, so it logs
  // nothing when there is no controller.
  return Bind() ? m_graph->parameters() : none;
}

bool Animator::HasParameter(std::string_view name) { return Bind() && m_graph->FindParameter(name) >= 0; }

void Animator::SetFloat(std::string_view name, float value) {
  if (int i = Parameter(name, ParamType::Float); i >= 0) m_values[i].f = value;
}
float Animator::GetFloat(std::string_view name) {
  int i = Parameter(name, ParamType::Float);
  return i >= 0 ? m_values[i].f : 0.0f;
}
void Animator::SetInteger(std::string_view name, int value) {
  if (int i = Parameter(name, ParamType::Int); i >= 0) m_values[i].i = value;
}
int Animator::GetInteger(std::string_view name) {
  int i = Parameter(name, ParamType::Int);
  return i >= 0 ? m_values[i].i : 0;
}
void Animator::SetBool(std::string_view name, bool value) {
  if (int i = Parameter(name, ParamType::Bool); i >= 0) m_values[i].b = value;
}
bool Animator::GetBool(std::string_view name) {
  int i = Parameter(name, ParamType::Bool, true);
  return i >= 0 && m_values[i].b;
}
void Animator::SetTrigger(std::string_view name) {
  if (int i = Parameter(name, ParamType::Trigger); i >= 0) m_values[i].b = true;
}
void Animator::ResetTrigger(std::string_view name) {
  if (int i = Parameter(name, ParamType::Trigger); i >= 0) m_values[i].b = false;
}

// ---- playback ------------------------------------------------------------------------------------

int Animator::LayerIndex(int layer) {
  if (!Ready()) return -1;
  if (layer < 0 || layer >= static_cast<int>(m_layers.size())) {
    ReportOnce("has no layer " + std::to_string(layer));
    return -1;
  }
  return layer;
}

bool Animator::FindState(int hash, int layer, const std::string& label, int& layerOut, int& stateOut) {
  // Searches layers, then states, in ascending order, so the first match wins when a short name
  // occurs on several layers. On false the outputs are left unset; callers may read them only
  // after true. A bad layer number has already been reported by LayerIndex.
  if (!Ready() || (layer >= 0 && LayerIndex(layer) < 0)) return false;
  int first = layer < 0 ? 0 : layer;
  int last = layer < 0 ? static_cast<int>(m_states.size()) - 1 : layer;
  for (int l = first; l <= last; ++l)
    for (std::size_t s = 0; s < m_states[l].size(); ++s)
      if (m_states[l][s].shortNameHash == hash || m_states[l][s].fullPathHash == hash) {
        layerOut = l;
        stateOut = static_cast<int>(s);
        return true;
      }
  ReportOnce("has no state " + label + (layer >= 0 ? " on layer " + std::to_string(layer) : std::string()));
  return false;
}

void Animator::Play(std::string_view stateName, int layer, float normalizedTime) {
  int l, s;
  if (FindState(StringToHash(stateName), layer, Quoted(stateName), l, s)) PlayState(l, s, normalizedTime);
}

void Animator::Play(int stateHash, int layer, float normalizedTime) {
  int l, s;
  if (FindState(stateHash, layer, "with hash " + std::to_string(stateHash), l, s)) PlayState(l, s, normalizedTime);
}

void Animator::CrossFade(std::string_view stateName, float duration, int layer, float normalizedTime) {
  int l, s;
  if (FindState(StringToHash(stateName), layer, Quoted(stateName), l, s))
    CrossFadeState(l, s, duration, normalizedTime);
}

void Animator::CrossFade(int stateHash, float duration, int layer, float normalizedTime) {
  int l, s;
  if (FindState(stateHash, layer, "with hash " + std::to_string(stateHash), l, s))
    CrossFadeState(l, s, duration, normalizedTime);
}

bool Animator::FiniteOrReported(float value, const char* what, int layer, int state) {
  if (std::isfinite(value)) return true;
  const std::string& name = m_graph->layers()[layer].states[state].name;
  ReportOnce("cannot play state '" + name + "' with " + what + " that is not finite");
  return false;
}

void Animator::PlayState(int layer, int state, float normalizedTime) {
  // Refusal comes before any change, so a bad time leaves a running cross-fade intact.
  if (!IsFromCurrent(normalizedTime) && !FiniteOrReported(normalizedTime, "a normalised time", layer, state)) return;
  LayerRuntime& L = m_layers[layer];
  // The fade ends even when the requested state is already current and the call then returns
  // without restarting it.
  L.next = {};
  L.fadeFromSnapshot = false;
  if (IsFromCurrent(normalizedTime)) {
    if (L.current.state == state) return;
    normalizedTime = 0.0f;
  }
  L.current = {state, normalizedTime};
}

void Animator::CrossFadeState(int layer, int state, float duration, float normalizedTime) {
  if (!FiniteOrReported(duration, "a cross-fade duration", layer, state) ||
      (!IsFromCurrent(normalizedTime) && !FiniteOrReported(normalizedTime, "a normalised time", layer, state)))
    return;
  LayerRuntime& L = m_layers[layer];
  if (IsFromCurrent(normalizedTime)) {
    // While fading, only the destination counts as already playing. Fading from Idle to Run, a
    // request for Idle therefore passes this test and starts a fade back, while a second request
    // for Run changes nothing.
    if (L.next.state == state || (L.next.state < 0 && L.current.state == state)) return;
    normalizedTime = 0.0f;
  }
  // This keeps fadeDuration above zero for every fade that starts, which EvaluatePose needs for
  // its division.
  if (duration <= 0.0f) return PlayState(layer, state, normalizedTime);
  if (L.next.state >= 0) {
    // Interrupted: fade on from the blend as it stands rather than jumping to either end of it.
    L.snapshot = L.pose;
    L.fadeFromSnapshot = true;
    // The old destination goes on as current: its time advances and its events fire, but while the
    // snapshot is the fade's source its clip is not sampled.
    L.current = L.next;
  }
  L.next = {state, normalizedTime};
  L.fadeElapsed = 0.0f;
  L.fadeDuration = duration;
}

AnimatorStateInfo Animator::Info(int layer, const Playback& p) const {
  AnimatorStateInfo info;
  if (p.state < 0) return info;
  const BoundState& s = m_states[layer][p.state];
  info.fullPathHash = info.nameHash = s.fullPathHash;
  info.shortNameHash = s.shortNameHash;
  info.normalizedTime = static_cast<float>(p.time);
  info.length = static_cast<float>(s.length);
  info.speed = StateSpeed(layer, p.state);
  info.loop = s.loop;
  return info;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) {
  int l = LayerIndex(layer);
  return l < 0 ? AnimatorStateInfo{} : Info(l, m_layers[l].current);
}

AnimatorStateInfo Animator::GetNextAnimatorStateInfo(int layer) {
  int l = LayerIndex(layer);
  return l < 0 ? AnimatorStateInfo{} : Info(l, m_layers[l].next);
}

bool Animator::IsInTransition(int layer) {
  int l = LayerIndex(layer);
  return l >= 0 && m_layers[l].next.state >= 0;
}

int Animator::layerCount() { return Bind() ? static_cast<int>(m_layers.size()) : 0; }

float Animator::GetLayerWeight(int layer) {
  int l = LayerIndex(layer);
  return l < 0 ? 0.0f : m_layers[l].weight;
}

void Animator::SetLayerWeight(int layer, float weight) {
  // The test is above 0, not at least 0, so it turns away both the failed lookup (-1) and the
  // first layer.
  if (int l = LayerIndex(layer); l > 0) m_layers[l].weight = weight;
}

// ---- the step ------------------------------------------------------------------------------------

void Animator::Update(float deltaTime) {
  if (!Bind()) return;
  // With the last drawing noted in frame 10, frame 11 still counts as seen (10 >= 10) and frame 12
  // does not (10 >= 11).
  const bool seen =
      m_cullingMode == AnimatorCullingMode::AlwaysAnimate || m_renderedFrame >= world().time().frameCount - 1;
  if (!seen && m_cullingMode == AnimatorCullingMode::CullCompletely) return;
  float step = deltaTime * m_speed;
  if (!std::isfinite(step)) {
    ReportOnce("has a speed or step that is not finite; it stands still");
    step = 0.0f;
  }
  // A zero step skips only the state machines. The pose is still evaluated below, so a Play or
  // SetLayerWeight call shows even at speed 0.
  if (step != 0.0f)
    for (int l = 0; l < static_cast<int>(m_layers.size()); ++l) Step(l, step);
  if (seen) {
    EvaluatePose();
    for (std::size_t i = 0; i < m_bindings.size(); ++i) Apply(m_bindings[i], m_pose[i]);
  }
  if (m_events.empty()) return;
  // Handlers may play, rebind or destroy: send from a list of their own (both keep their storage)
  // and stop once this animator is gone.
  ScratchList<AnimationClip::Event> events;
  events->swap(m_events);
  Ref<Animator> self(this);
  for (const auto& e : *events) {
    if (!self) break;
    node()->SendMessage(e.name, e.argument);
  }
}

float Animator::StateSpeed(int layer, int state) const {
  const AnimatorState& def = m_graph->layers()[layer].states[state];
  // The parameter multiplies the state's own speed and a negative index means there is none: speed
  // 2 with a parameter at 0.5 plays at 1.
  return def.speed * (def.speedParameter >= 0 ? m_values[def.speedParameter].f : 1.0f);
}

void Animator::Step(int layer, float dt) {
  LayerRuntime& L = m_layers[layer];
  if (L.current.state < 0) return;
  // Read before Advance moves the playhead. Together with the unwrapped end that Advance returns,
  // it gives FindTransition a continuous interval even in a step that wraps.
  double before = L.current.time;
  double after = Advance(layer, L.current, dt);
  if (L.next.state >= 0) {
    Advance(layer, L.next, dt);
    // The absolute value lets a fade finish when the animator runs backwards. The step already
    // includes the animator's speed, so at speed 2 a 0.5 second fade takes 0.25 seconds; state
    // speeds do not affect it.
    L.fadeElapsed += std::fabs(dt);
    if (L.fadeElapsed >= L.fadeDuration) {
      L.current = L.next;
      L.next = {};
      L.fadeFromSnapshot = false;
    }
    // No transition is looked for in a step that began with a fade, even if the fade ended in it;
    // the new current state is first tested in the next step.
    return;
  }
  const AnimatorStateTransition* t = FindTransition(layer, before, after);
  if (!t) return;
  // Resetting happens at once, and layers step in order, so a trigger used on one layer is already
  // off when later layers test it in the same update.
  for (const auto& c : t->conditions)
    if (m_graph->parameters()[c.parameter].type == ParamType::Trigger) m_values[c.parameter].b = false;
  // Through the playback calls, which refuse an offset or duration that is not finite.
  if (t->duration <= 0.0f)
    PlayState(layer, t->destination, t->offset);
  else
    CrossFadeState(layer, t->destination, t->duration, t->offset);
}

double Animator::Advance(int layer, Playback& p, float dt) {
  const BoundState& s = m_states[layer][p.state];
  const double from = p.time;
  // Seconds become passes: a step of 0.1 at state speed 2 over a 0.8 second clip adds 0.25.
  const double to = from + static_cast<double>(dt) * StateSpeed(layer, p.state) / s.length;
  // (Also false for NaN.) The state info reads normalised time as a float.
  if (!(std::fabs(to) <= std::numeric_limits<float>::max())) {
    ReportOnce("cannot advance state '" + m_graph->layers()[layer].states[p.state].name +
               "': its speed is not finite or too large; it stands still");
    return from;
  }
  p.time = s.loop && std::fabs(to) >= kWrapPasses ? to - std::floor(to) : to;
  // Uses the unwrapped ends, so events around a wrap are still found. Backward or zero movement
  // collects none.
  if (s.clip && to > from) CollectEvents(s, from, to);
  return to;
}

void Animator::CollectEvents(const BoundState& s, double from, double to) {
  const auto& events = s.clip->events();
  if (events.empty()) return;
  // A state that does not loop has just pass 0, so nothing fires again once its time has run past
  // the last event.
  const double firstPass = s.loop ? std::floor(from) : 0.0;
  const double passes = s.loop ? std::floor(to) - firstPass : 0.0;
  if (passes > kMaxEventPasses) {
    m_events.insert(m_events.end(), events.begin(), events.end());
    return;
  }
  // An event at normalised time `at` of a pass fires when the step [from, to) covers it. Passes are
  // counted in integers: far into a loop, adding 1 to a double pass number can leave it unchanged.
  for (int k = 0; k <= static_cast<int>(passes); ++k)
    for (const auto& e : events) {
      // For a 0.8 second loop with an event at 0.4, a step from 0.9 to 2.6 tries 0.5, 1.5 and 2.5
      // and fires the last two. Passes outside and events inside keep the list in time order. The
      // half-open interval stops an event on a step boundary from firing in both steps.
      double at = firstPass + k + e.time / s.length;
      if (from <= at && at < to) m_events.push_back(e);
    }
}

const AnimatorStateTransition* Animator::FindTransition(int layer, double before, double after) const {
  const AnimatorControllerLayer& def = m_graph->layers()[layer];
  int current = m_layers[layer].current.state;
  // Any-state transitions depend on conditions alone; hasExitTime is not consulted for them.
  // Without canTransitionToSelf, one whose conditions stay true does not restart its own
  // destination at every step.
  for (const auto& t : def.anyStateTransitions)
    if ((t.destination != current || t.canTransitionToSelf) && ConditionsHold(t)) return &t;
  bool loop = m_states[layer][current].loop;
  for (const auto& t : def.states[current].transitions) {
    if (t.hasExitTime) {
      // A looping state meets an exit time below 1 once per pass; otherwise from then on.
      double e = t.exitTime;
      // The loop case asks whether some whole pass k has before <= k + e < after. With e = 0.75, a
      // step from 1.7 to 1.8 gives ceil(0.95) = 1 < 1.05 and is reached; from 1.8 to 1.9 it gives
      // 2 < 1.15 and is not.
      bool reached = loop && e < 1.0 ? std::ceil(before - e) < after - e : after >= e;
      if (!reached) continue;
    }
    if (ConditionsHold(t)) return &t;
  }
  return nullptr;
}

bool Animator::ConditionsHold(const AnimatorStateTransition& t) const {
  // All conditions must hold, and an empty list holds, which lets a transition depend on exit time
  // alone. Parameter indices are not checked here, so the controller must supply valid ones.
  for (const auto& c : t.conditions) {
    const Value& v = m_values[c.parameter];
    float x = m_graph->parameters()[c.parameter].type == ParamType::Int ? static_cast<float>(v.i) : v.f;
    bool holds = false;
    switch (c.mode) {
      case AnimatorConditionMode::If: holds = v.b; break;
      case AnimatorConditionMode::IfNot: holds = !v.b; break;
      case AnimatorConditionMode::Greater: holds = x > c.threshold; break;
      case AnimatorConditionMode::Less: holds = x < c.threshold; break;
      case AnimatorConditionMode::Equals: holds = x == c.threshold; break;
      case AnimatorConditionMode::NotEqual: holds = x != c.threshold; break;
    }
    if (!holds) return false;
  }
  return true;
}

// ---- the pose ------------------------------------------------------------------------------------

void Animator::Sample(int layer, const Playback& p, std::vector<Pose>& pose) const {
  const BoundState& s = m_states[layer][p.state];
  if (!s.clip) return;
  // Taking the floor also handles time running backwards: in a loop -0.25 becomes 0.75. Looping
  // time 2.25 in a 0.8 second clip samples at 0.2 seconds; without looping it is held at the
  // clip's end.
  double n = s.loop ? p.time - std::floor(p.time) : std::clamp(p.time, 0.0, 1.0);
  float t = static_cast<float>(n * s.clip->length());
  const auto& curves = s.clip->curves();
  for (std::size_t i = 0; i < curves.size(); ++i) {
    int b = s.curveTargets[i];
    if (b < 0) continue;
    switch (curves[i].property) {
      case AnimationClip::Property::Position: pose[b].position = curves[i].SampleVector(t); break;
      case AnimationClip::Property::Rotation: pose[b].rotation = curves[i].SampleRotation(t); break;
      case AnimationClip::Property::Scale: pose[b].scale = curves[i].SampleVector(t); break;
    }
  }
}

void Animator::EvaluatePose() {
  // Each evaluation starts from rest, so nothing accumulates between frames and a property no
  // playing clip drives returns to its bound value.
  for (std::size_t i = 0; i < m_bindings.size(); ++i) m_pose[i] = m_bindings[i].rest;
  for (int l = 0; l < static_cast<int>(m_layers.size()); ++l) {
    LayerRuntime& L = m_layers[l];
    if (L.current.state < 0 || L.weight <= 0.0f) continue;
    if (L.fadeFromSnapshot) {
      L.pose = L.snapshot;
    } else {
      // Starting from the layers below means that properties this layer's clip does not animate
      // equal the base, and blending by weight leaves them unchanged. Sample overwrites only what
      // its curves target.
      L.pose = m_pose;
      Sample(l, L.current, L.pose);
    }
    if (L.next.state >= 0) {
      m_scratch = m_pose;
      Sample(l, L.next, m_scratch);
      // The destination is sampled over the same base as the source. Step hands over once the
      // elapsed time reaches the duration, so the ratio stays below 1 here.
      Blend(L.pose, m_scratch, L.fadeElapsed / L.fadeDuration);
    }
    if (l == 0)
      m_pose = L.pose;
    else
      Blend(m_pose, L.pose, L.weight);
  }
}

void Animator::Blend(std::vector<Pose>& into, const std::vector<Pose>& target, float t) {
  for (std::size_t i = 0; i < into.size(); ++i) {
    into[i].position = vec::Lerp(into[i].position, target[i].position, t);
    into[i].rotation = quat::Slerp(into[i].rotation, target[i].rotation, t);
    into[i].scale = vec::Lerp(into[i].scale, target[i].scale, t);
  }
}

// Writes only the properties some clip animates, leaving the others to whatever else moves the
// node. A binding whose transform is gone is skipped.
void Animator::Apply(const Binding& binding, const Pose& pose) {
  Transform* t = binding.target.get();
  if (!t) return;
  if (binding.channels & kPosition) t->SetLocalPosition(pose.position);
  if (binding.channels & kRotation) t->SetLocalRotation(pose.rotation);
  if (binding.channels & kScale) t->SetLocalScale(pose.scale);
}

}  // namespace engine
