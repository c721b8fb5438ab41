#pragma once
// A keyframed transform animation: curves for the local position, rotation and scale of nodes at
// paths below the animated node ("" is that node itself), and named events at times.
//
// JSON (an ".anim" file, or an object inline in a controller):
//   { "name": "Run", "length": 0.8, "loop": true,
//     "curves": [ { "path": "Body/Head", "property": "localEulerAngles",
//                   "interpolation": "linear",
//                   "keys": [ { "time": 0, "value": [0, 0, 0] },
//                             { "time": 0.4, "value": [0, 30, 0], "inTangent": [0, 0, 0] } ] } ],
//     "events": [ { "time": 0.3, "name": "OnThrow", "argument": "left" } ] }
//
// Properties: "localPosition" and "localScale" ([x, y, z]), "localEulerAngles" (Euler degrees) and
// "localRotation" (quaternions [x, y, z, w], normalised after interpolation). Interpolation is
// "linear" (straight segments, the default) or "constant" (each key holds until the next); a key's
// own "inTangent"/"outTangent" (slopes per second) replace the linear ones. Without "length" a clip
// lasts until its last key or event. The name defaults to the last part of the resource path.
#include "engine/assets/Resources.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"

#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class AnimationClip final : public Asset {
 public:
  enum class Property { Position, Rotation, Scale };

  struct Curve {
    std::string path;
    Property property = Property::Position;
    bool euler = false;                    // a rotation keyed in Euler degrees
    std::vector<AnimationCurve> channels;  // x, y, z (and w for quaternion rotations)

    // A position, scale or Euler value at `time` seconds.
    Vector3 SampleVector(float time) const;
    Quaternion SampleRotation(float time) const;
  };

  struct Event {
    float time = 0.0f;
    std::string name;      // the message sent to the animated node
    std::string argument;  // its argument
  };

  static const std::vector<std::string>& Extensions();
  static std::shared_ptr<AnimationClip> Import(const std::filesystem::path& file, const std::string& path);
  // Null (after an error line naming `source`) when the text is not a clip.
  static std::shared_ptr<AnimationClip> Parse(std::string_view text, const std::string& source);
  // A clip from its JSON object; `label` starts error lines, `defaultName` names a clip without "name".
  // Faulty curves and events are reported and left out; null only when `json` is not an object.
  static std::shared_ptr<AnimationClip> FromJson(const nlohmann::json& json, const std::string& label,
                                                 std::string defaultName);

  const std::string& name() const { return m_name; }
  float length() const { return m_length; }
  bool loop() const { return m_loop; }
  const std::vector<Curve>& curves() const { return m_curves; }
  // In time order.
  const std::vector<Event>& events() const { return m_events; }

 private:
  std::string m_name;
  float m_length = 0.0f;
  bool m_loop = false;
  std::vector<Curve> m_curves;
  std::vector<Event> m_events;
};

}  // namespace engine
