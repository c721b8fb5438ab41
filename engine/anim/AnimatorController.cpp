/*
 * Turns controller JSON into a graph in which names have become indexes: Parse parses the text and
 * runs a ControllerReader, which as a friend writes straight into the controller's private
 * vectors. Parameters are read before layers, and in a layer states before transitions, because
 * the later steps look names up in what the earlier ones stored. The readers that return an
 * optional log the fault and give nullopt, and their caller skips that element, so one bad state
 * or transition does not cost its siblings. Stored indexes stay right because the vectors only
 * grow while reading.
 */
#include "engine/anim/AnimatorController.h"

#include "engine/anim/AnimJson.h"
#include "engine/anim/AnimationClip.h"
#include "engine/base/Log.h"
#include "engine/core/JsonText.h"

#include <optional>

namespace engine {

using Json = nlohmann::json;
using ParamType = AnimatorControllerParameterType;

namespace {

struct NamedType {
  const char* name;
  ParamType type;
};
constexpr NamedType kTypes[] = {
    {"Float", ParamType::Float}, {"Int", ParamType::Int}, {"Bool", ParamType::Bool}, {"Trigger", ParamType::Trigger}};

struct NamedMode {
  const char* name;
  AnimatorConditionMode mode;
};
constexpr NamedMode kModes[] = {
    {"If", AnimatorConditionMode::If},           {"IfNot", AnimatorConditionMode::IfNot},
    {"Greater", AnimatorConditionMode::Greater}, {"Less", AnimatorConditionMode::Less},
    {"Equals", AnimatorConditionMode::Equals},   {"NotEqual", AnimatorConditionMode::NotEqual}};

// Bool and Trigger parameters go with If and IfNot, Float and Int with the four comparisons;
// ReadCondition compares this answer with IsFlagMode's to refuse a mixed pair.
bool IsFlag(ParamType t) { return t == ParamType::Bool || t == ParamType::Trigger; }
bool IsFlagMode(AnimatorConditionMode m) { return m == AnimatorConditionMode::If || m == AnimatorConditionMode::IfNot; }

// Gives the first match, or -1. ReadState uses it to refuse duplicates, so a name found later can
// mean only one state.
int StateIndex(const AnimatorControllerLayer& layer, const std::string& name) {
  for (std::size_t i = 0; i < layer.states.size(); ++i)
    if (layer.states[i].name == name) return static_cast<int>(i);
  return -1;
}

}  // namespace

// Fills a controller from its JSON, reporting and leaving out the faulty parts.
class ControllerReader {
 public:
  ControllerReader(AnimatorController& controller, std::string label) : m_c(controller), m_label(std::move(label)) {}

  void Read(const Json& j) {
    // The position in the message is the one in the JSON array. It can differ from the index
    // FindParameter gives, since refused entries are not stored: if entry 0 has no name, entry 1
    // gets index 0.
    if (auto it = j.find("parameters"); it != j.end())
      for (std::size_t i = 0; i < it->size(); ++i) ReadParameter((*it)[i], "parameter " + std::to_string(i));
    auto layers = j.find("layers");
    if (layers == j.end() || layers->empty()) return log::Error(m_label + " has no layers");
    for (std::size_t i = 0; i < layers->size(); ++i) ReadLayer((*layers)[i], static_cast<int>(i));
  }

 private:
  void Error(const std::string& where, const std::string& what) const {
    log::Error(m_label + ", " + where + " " + what);
  }

  void ReadParameter(const Json& j, const std::string& where) {
    AnimatorControllerParameter p;
    p.name = j.value("name", "");
    if (p.name.empty()) return Error(where, "has no name");
    if (m_c.FindParameter(p.name) >= 0) return Error("parameter '" + p.name + "'", "is declared twice");
    std::string type = j.value("type", "");
    const NamedType* named = nullptr;
    for (const auto& t : kTypes)
      if (type == t.name) named = &t;
    if (!named) return Error("parameter '" + p.name + "'", "has an unknown type '" + type + "'");
    p.type = named->type;
    if (auto d = j.find("default"); d != j.end()) {
      // true and false stand for 1 and 0; numbers must fit the parameter's type.
      const Json value = d->is_boolean() ? Json(d->get<bool>() ? 1 : 0) : *d;
      const auto f = JsonNumber<float>(value);
      const auto n = JsonNumber<int>(value);
      // An Int needs both conversions to succeed, the other types only the float one; the
      // dereferences below rely on this test.
      if (!f || (p.type == ParamType::Int && !n))
        return Error("parameter '" + p.name + "'", "has a default that is not a number in range");
      if (p.type == ParamType::Float)
        p.defaultFloat = *f;
      else if (p.type == ParamType::Int)
        p.defaultInt = *n;
      else
        p.defaultBool = *f != 0;
    }
    m_c.m_parameters.push_back(std::move(p));
  }

  // Builds the layer locally, going over the states twice, and moves it into the controller at the
  // end, so a throw midway stores no half-read layer.
  void ReadLayer(const Json& j, int index) {
    AnimatorControllerLayer layer;
    layer.name = j.value("name", index == 0 ? std::string("Base Layer") : "Layer " + std::to_string(index));
    layer.defaultWeight = j.value("weight", 1.0f);
    const std::string where = "layer '" + layer.name + "'";
    // States first, so transitions can name states that come later.
    std::vector<const Json*> sources;
    if (auto states = j.find("states"); states != j.end())
      for (const Json& s : *states)
        if (auto state = ReadState(s, layer, where)) {
          // Both vectors are pushed together, so sources[i] stays the JSON of layer.states[i] even
          // when an earlier state was refused. The pointers refer into the parsed document, which
          // Parse keeps alive while reading.
          layer.states.push_back(std::move(*state));
          sources.push_back(&s);
        }
    if (auto d = j.find("defaultState"); d != j.end()) {
      layer.defaultState = StateIndex(layer, d->get<std::string>());
      // The -1 must be tested before the next line raises it to 0, which makes the first state the
      // default.
      if (layer.defaultState < 0) Error(where, "has an unknown default state '" + d->get<std::string>() + "'");
      layer.defaultState = std::max(layer.defaultState, 0);
    }
    for (std::size_t i = 0; i < layer.states.size(); ++i)
      if (auto ts = sources[i]->find("transitions"); ts != sources[i]->end())
        for (std::size_t k = 0; k < ts->size(); ++k)
          if (auto t =
                  ReadTransition((*ts)[k], layer, false,
                                 where + ", transition " + std::to_string(k) + " of '" + layer.states[i].name + "'"))
            layer.states[i].transitions.push_back(std::move(*t));
    if (auto any = j.find("anyState"); any != j.end())
      for (std::size_t k = 0; k < any->size(); ++k)
        if (auto t = ReadTransition((*any)[k], layer, true, where + ", any-state transition " + std::to_string(k)))
          layer.anyStateTransitions.push_back(std::move(*t));
    m_c.m_layers.push_back(std::move(layer));
  }

  // Returns the state without its transitions, which ReadLayer adds once the layer's states are
  // known. Only a missing or repeated name refuses the state; a clip that is not found or a bad
  // speed parameter is logged and the state kept, so transitions to it still resolve.
  std::optional<AnimatorState> ReadState(const Json& j, const AnimatorControllerLayer& layer,
                                         const std::string& layerWhere) {
    AnimatorState s;
    s.name = j.value("name", "");
    if (s.name.empty()) {
      Error(layerWhere, "has a state without a name");
      return std::nullopt;
    }
    const std::string where = layerWhere + ", state '" + s.name + "'";
    if (StateIndex(layer, s.name) >= 0) {
      Error(where, "is declared twice");
      return std::nullopt;
    }
    s.speed = j.value("speed", 1.0f);
    if (auto p = j.find("speedParameter"); p != j.end()) {
      int index = m_c.FindParameter(p->get<std::string>());
      if (index >= 0 && m_c.m_parameters[index].type == ParamType::Float)
        s.speedParameter = index;
      else
        Error(where, "has a speed parameter '" + p->get<std::string>() + "' that is not a float parameter");
    }
    if (auto c = j.find("clip"); c != j.end()) {
      if (c->is_string()) {
        s.clip = resources::Load<AnimationClip>(c->get<std::string>());
        if (!s.clip) Error(where, "has a clip '" + c->get<std::string>() + "' that was not found");
      } else if (c->is_object()) {
        s.clip = AnimationClip::FromJson(*c, m_label + ", " + where, s.name);
      } else {
        Error(where, "has a clip that is neither a resource path nor an object");
      }
    }
    return s;
  }

  // Resolves the target and the tested parameters to indexes, or gives nullopt. An any-state
  // transition gets no exit time, whatever its JSON says, so it must bring a condition.
  std::optional<AnimatorStateTransition> ReadTransition(const Json& j, const AnimatorControllerLayer& layer,
                                                        bool anyState, const std::string& where) {
    AnimatorStateTransition t;
    std::string to = j.value("to", "");
    t.destination = StateIndex(layer, to);
    if (t.destination < 0) {
      Error(where, "goes to an unknown state '" + to + "'");
      return std::nullopt;
    }
    t.duration = j.value("duration", 0.0f);
    t.offset = j.value("offset", 0.0f);
    t.exitTime = j.value("exitTime", 1.0f);
    // The key's presence is the fallback: "exitTime": 0.9 alone gives true, while an explicit
    // "hasExitTime": false beside it wins.
    t.hasExitTime = !anyState && j.value("hasExitTime", j.contains("exitTime"));
    t.canTransitionToSelf = anyState && j.value("canTransitionToSelf", false);
    if (auto cs = j.find("conditions"); cs != j.end())
      for (const Json& cj : *cs) {
        auto c = ReadCondition(cj, where);
        // One bad condition drops the whole transition; keeping the rest would leave it with fewer
        // tests than its JSON lists.
        if (!c) return std::nullopt;
        t.conditions.push_back(*c);
      }
    if (t.conditions.empty() && !t.hasExitTime) {
      Error(where, anyState ? "needs a condition" : "needs a condition or an exit time");
      return std::nullopt;
    }
    return t;
  }

  std::optional<AnimatorCondition> ReadCondition(const Json& j, const std::string& where) {
    AnimatorCondition c;
    std::string param = j.value("parameter", "");
    c.parameter = m_c.FindParameter(param);
    if (c.parameter < 0) {
      Error(where, "tests an unknown parameter '" + param + "'");
      return std::nullopt;
    }
    std::string mode = j.value("mode", "");
    const NamedMode* named = nullptr;
    for (const auto& m : kModes)
      if (mode == m.name) named = &m;
    if (!named) {
      Error(where, "has an unknown condition mode '" + mode + "'");
      return std::nullopt;
    }
    c.mode = named->mode;
    // The two answers must agree: Bool with Greater is true against false and is refused, Int with
    // Equals is false against false and passes.
    if (IsFlag(m_c.m_parameters[c.parameter].type) != IsFlagMode(c.mode)) {
      Error(where, "cannot test parameter '" + param + "' with '" + mode + "'");
      return std::nullopt;
    }
    c.threshold = j.value("threshold", 0.0f);
    return c;
  }

  AnimatorController& m_c;
  std::string m_label;
};

const std::vector<std::string>& AnimatorController::Extensions() {
  static const std::vector<std::string> exts = {".controller"};
  return exts;
}

std::shared_ptr<AnimatorController> AnimatorController::Import(const std::filesystem::path& file,
                                                               const std::string& path) {
  return animjson::ImportText<AnimatorController>(file, path);
}

std::shared_ptr<AnimatorController> AnimatorController::Parse(std::string_view text, const std::string& source) {
  std::string label = "animator controller '" + source + "'";
  auto json = animjson::ParseObject(text, label);
  if (!json) return nullptr;
  // The value() and get() calls of nlohmann::json throw when a key holds the wrong type, and the
  // reader catches nothing itself, so it has to run inside Guarded.
  return animjson::Guarded(label, [&] {
    auto controller = std::make_shared<AnimatorController>();
    ControllerReader(*controller, label).Read(*json);
    return controller;
  });
}

// Compares exactly, including case. Since ReadParameter refuses nameless parameters, an empty name
// gives -1, and so a condition without a "parameter" key is reported as testing an unknown one.
int AnimatorController::FindParameter(std::string_view name) const {
  for (std::size_t i = 0; i < m_parameters.size(); ++i)
    if (m_parameters[i].name == name) return static_cast<int>(i);
  return -1;
}

}  // namespace engine
