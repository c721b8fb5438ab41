/*
 * Builds animation clips from JSON text and samples their curves at a time in seconds. Parse turns
 * text into an object and hands it to FromJson, which also accepts an object directly and runs its
 * build inside Guarded, so a JSON type error ends in a log line and a null clip. ReadCurve and
 * ReadEvent check one entry each and return nothing for a faulty one, which is skipped while the
 * rest loads. ReadCurve splits the keys into one scalar curve per component; SampleVector and
 * SampleRotation put the components together again.
 */
#include "engine/anim/AnimationClip.h"

#include "engine/anim/AnimJson.h"
#include "engine/base/Log.h"

#include <algorithm>
#include <array>
#include <limits>
#include <optional>

namespace engine {

using Json = nlohmann::json;

namespace {

// Two rows of the table share Rotation, so euler, carried over into the curve, is what tells
// SampleRotation how to read the channels.
struct PropertyName {
  const char* name;
  AnimationClip::Property property;
  bool euler;
  int channels;
};
constexpr PropertyName kProperties[] = {
    {"localPosition", AnimationClip::Property::Position, false, 3},
    {"localScale", AnimationClip::Property::Scale, false, 3},
    {"localEulerAngles", AnimationClip::Property::Rotation, true, 3},
    {"localRotation", AnimationClip::Property::Rotation, false, 4},
};

// One key as read, before it is split by component. With three channels the fourth slot stays zero
// and unread; an empty in or out means the tangent is derived from the neighbouring key.
struct RawKey {
  float time = 0.0f;
  std::array<float, 4> value{};
  std::optional<std::array<float, 4>> in, out;
};

// Going from 0 at 0 s to 30 at 0.4 s gives 75 per second. Two keys at the same time give 0 instead
// of a division by zero.
float Slope(const RawKey& a, const RawKey& b, int c) {
  float dt = b.time - a.time;
  return dt > 0.0f ? (b.value[c] - a.value[c]) / dt : 0.0f;
}

// Null (after an error line) when a key is faulty: a curve with a broken key is left out whole.
std::optional<AnimationClip::Curve> ReadCurve(const Json& j, const std::string& where) {
  // Tested first because value() throws on anything but an object, and Guarded would then drop the
  // whole clip instead of this curve.
  if (!j.is_object()) {
    log::Error(where + " is not an object");
    return std::nullopt;
  }
  std::string propName = j.value("property", "");
  const PropertyName* prop = nullptr;
  for (const auto& p : kProperties)
    if (propName == p.name) prop = &p;
  if (!prop) {
    log::Error(where + " has an unknown property '" + propName + "'");
    return std::nullopt;
  }
  std::string interpolation = j.value("interpolation", "linear");
  if (interpolation != "linear" && interpolation != "constant") {
    log::Error(where + " has an unknown interpolation '" + interpolation + "'");
    return std::nullopt;
  }
  auto keysIt = j.find("keys");
  if (keysIt == j.end() || !keysIt->is_array() || keysIt->empty()) {
    log::Error(where + " has no keys");
    return std::nullopt;
  }
  const int n = prop->channels;
  std::vector<RawKey> keys;
  for (const Json& k : *keysIt) {
    RawKey key;
    std::array<float, 4> in{}, out{};
    // The order of the tests matters: the const operator[] must not be used with a key that is
    // absent. Missing tangents pass; present ones need as many numbers as the value.
    bool ok = k.is_object() && k.contains("time") && k["time"].is_number() && k.contains("value") &&
              animjson::ReadNumbers(k["value"], n, key.value.data()) &&
              (!k.contains("inTangent") || animjson::ReadNumbers(k["inTangent"], n, in.data())) &&
              (!k.contains("outTangent") || animjson::ReadNumbers(k["outTangent"], n, out.data()));
    if (!ok) {
      // Every earlier key was pushed, and sorting comes later, so keys.size() is the index of this
      // key in the JSON array.
      log::Error(where + " key " + std::to_string(keys.size()) + " needs a time and a value of " + std::to_string(n) +
                 " numbers (tangents likewise)");
      return std::nullopt;
    }
    key.time = k["time"].get<float>();
    if (k.contains("inTangent")) key.in = in;
    if (k.contains("outTangent")) key.out = out;
    keys.push_back(key);
  }
  // Slope and the clip length in FromJson both rely on ascending times. A stable sort keeps keys
  // that share a time in file order.
  std::stable_sort(keys.begin(), keys.end(), [](const RawKey& a, const RawKey& b) { return a.time < b.time; });
  if (n == 4) {
    // Neighbouring quaternions in one hemisphere, so component-wise interpolation takes the short way.
    for (std::size_t i = 1; i < keys.size(); ++i) {
      float dot = 0.0f;
      for (int c = 0; c < 4; ++c) dot += keys[i].value[c] * keys[i - 1].value[c];
      // q and -q are the same rotation. The comparison is with the predecessor after its own
      // possible flip, so the choice carries along the whole curve: (0, 0, 0, 1) followed by (0,
      // 0, 0, -1) has dot -1 and the second key is negated.
      if (dot < 0.0f)
        for (float& v : keys[i].value) v = -v;
    }
  }

  AnimationClip::Curve curve;
  curve.path = j.value("path", "");
  curve.property = prop->property;
  curve.euler = prop->euler;
  const bool constant = interpolation == "constant";
  // An infinite tangent marks a step; constant curves get it on both sides of every key.
  const float step = std::numeric_limits<float>::infinity();
  for (int c = 0; c < n; ++c) {
    std::vector<Keyframe> frames;
    for (std::size_t i = 0; i < keys.size(); ++i) {
      Keyframe f{keys[i].time, keys[i].value[c]};
      // Constant wins over a key's own tangent, which wins over the slope to the neighbour; the
      // outer sides of the first and last key have no neighbour and get 0.
      f.inTangent = constant ? step : keys[i].in ? (*keys[i].in)[c] : i > 0 ? Slope(keys[i - 1], keys[i], c) : 0.0f;
      f.outTangent = constant              ? step
                     : keys[i].out         ? (*keys[i].out)[c]
                     : i + 1 < keys.size() ? Slope(keys[i], keys[i + 1], c)
                                           : 0.0f;
      frames.push_back(f);
    }
    curve.channels.emplace_back(std::move(frames));
  }
  return curve;
}

std::optional<AnimationClip::Event> ReadEvent(const Json& j, const std::string& where) {
  if (!j.is_object() || !j.contains("time") || !j["time"].is_number() || !j.contains("name") ||
      !j["name"].is_string() || j["name"].get<std::string>().empty()) {
    log::Error(where + " needs a time and a name");
    return std::nullopt;
  }
  return AnimationClip::Event{j["time"].get<float>(), j["name"].get<std::string>(), j.value("argument", "")};
}

}  // namespace

// Needs at least three channels, which ReadCurve provides for every property.
Vector3 AnimationClip::Curve::SampleVector(float time) const {
  return {channels[0].Evaluate(time), channels[1].Evaluate(time), channels[2].Evaluate(time)};
}

Quaternion AnimationClip::Curve::SampleRotation(float time) const {
  if (euler) return quat::Euler(SampleVector(time));
  // The constructor takes w first, while the channels are stored x, y, z, w.
  Quaternion q(channels[3].Evaluate(time), channels[0].Evaluate(time), channels[1].Evaluate(time),
               channels[2].Evaluate(time));
  // Component-wise interpolation leaves the unit sphere: halfway between two perpendicular unit
  // quaternions the length is about 0.71. A length near zero has no usable direction, so identity
  // stands in for it.
  float len = glm::length(q);
  return len > 1e-6f ? q / len : quat::Identity();
}

const std::vector<std::string>& AnimationClip::Extensions() {
  static const std::vector<std::string> exts = {".anim"};
  return exts;
}

std::shared_ptr<AnimationClip> AnimationClip::Import(const std::filesystem::path& file, const std::string& path) {
  return animjson::ImportText<AnimationClip>(file, path);
}

std::shared_ptr<AnimationClip> AnimationClip::Parse(std::string_view text, const std::string& source) {
  std::string label = "animation clip '" + source + "'";
  auto json = animjson::ParseObject(text, label);
  if (!json) return nullptr;
  // For "anims/Run.anim" the default name is "Run.anim"; the extension stays.
  auto slash = source.find_last_of('/');
  return FromJson(*json, label, slash == std::string::npos ? source : source.substr(slash + 1));
}

std::shared_ptr<AnimationClip> AnimationClip::FromJson(const Json& json, const std::string& label,
                                                       std::string defaultName) {
  if (!json.is_object()) {
    log::Error(label + " is not a JSON object");
    return nullptr;
  }
  return animjson::Guarded(label, [&]() -> std::shared_ptr<AnimationClip> {
    auto clip = std::make_shared<AnimationClip>();
    clip->m_name = json.value("name", defaultName);
    clip->m_loop = json.value("loop", false);
    float end = 0.0f;
    if (auto it = json.find("curves"); it != json.end())
      for (std::size_t i = 0; i < it->size(); ++i)
        if (auto curve = ReadCurve((*it)[i], label + ", curve " + std::to_string(i))) {
          // Read before the move below empties the curve. One channel is enough because all
          // channels carry the same sorted times, and ReadCurve refuses a curve without keys, so
          // back() exists.
          end = std::max(end, curve->channels[0].keys().back().time);
          clip->m_curves.push_back(std::move(*curve));
        }
    if (auto it = json.find("events"); it != json.end())
      for (std::size_t i = 0; i < it->size(); ++i)
        if (auto event = ReadEvent((*it)[i], label + ", event " + std::to_string(i))) {
          end = std::max(end, event->time);
          clip->m_events.push_back(std::move(*event));
        }
    // Animator collects events in this order, so events at the same time fire in file order.
    std::stable_sort(clip->m_events.begin(), clip->m_events.end(),
                     [](const Event& a, const Event& b) { return a.time < b.time; });
    clip->m_length = json.value("length", end);
    // The fallback cannot be negative itself, since end starts at 0 and only grows.
    if (clip->m_length < 0.0f) {
      log::Error(label + " has a negative length");
      clip->m_length = end;
    }
    return clip;
  });
}

}  // namespace engine
