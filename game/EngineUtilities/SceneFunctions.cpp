/*
 * Formats times and names as text, turns points about a centre and walks node trees. The tree
 * walks recurse into active children only.
 */
#include "EngineUtilities/SceneFunctions.h"

#include "engine/math/Quaternion.h"

#include <fmt/format.h>

namespace {

// Two digits at least, the sign in front of them: -5 gives "-05".
std::string D2(long long v) { return v < 0 ? "-" + fmt::format("{:02}", -v) : fmt::format("{:02}", v); }

// Byte offset at which code point number `index` starts, or the size when there are fewer.
size_t CodePointOffset(std::string_view s, size_t index) {
  // Bytes of the form 10xxxxxx continue a code point, so only the others are counted.
  size_t seen = 0;
  for (size_t i = 0; i < s.size(); ++i)
    if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80 && seen++ == index) return i;
  return s.size();
}

}  // namespace

std::string SceneFunctions::TimeToDHMS(double secondsd) {
  auto s = static_cast<long long>(secondsd);
  // Negative times keep zero days, so the sign lands on the smaller parts. 90061 gives 1 day and a
  // rest of 3661, hence "1d 01:01:01".
  long long days = s < 86400 ? 0 : s / 86400;
  long long rest = s - days * 86400;
  std::string hms = D2(rest / 3600) + ":" + D2(rest % 3600 / 60) + ":" + D2(rest % 60);
  return days == 0 ? hms : std::to_string(days) + "d " + hms;
}

std::string SceneFunctions::TimeToMS(double secondsd) {
  auto s = static_cast<long long>(secondsd);
  return D2(s / 60) + ":" + D2(s % 60);
}

std::string SceneFunctions::GetShowedName(std::string_view name, bool showExtend) {
  // Index 9 is the tenth code point: nine are returned whole, ten are cut to eight.
  if (CodePointOffset(name, 9) == name.size()) return std::string(name);
  return std::string(name.substr(0, CodePointOffset(name, 8))) + (showExtend ? "..." : "");
}

engine::Vector3 SceneFunctions::ClockwiseRotateAround(const engine::Vector3& pos, const engine::Vector3& center,
                                                      float angle) {
  // The offset from the center is turned about the negative z axis, then added back.
  return center + engine::quat::AngleAxis(angle, engine::Vector3(0.0f, 0.0f, -1.0f)) * (pos - center);
}

engine::Transform* SceneFunctions::FindInChild(engine::Transform* trans, std::string_view name) {
  if (!trans) return nullptr;
  if (trans->node()->name() == name) return trans;
  for (const auto& child : trans->node()->children()) {
    // An inactive child hides its whole subtree, but the starting node's own state is not checked.
    if (!child->activeSelf()) continue;
    if (auto* found = FindInChild(child->transform(), name)) return found;
  }
  return nullptr;
}

void SceneFunctions::SetLayerWithChilds(engine::Node* obj, int layer) {
  if (!obj) return;
  obj->SetLayer(layer);
  for (const auto& child : obj->children())
    if (child->activeSelf()) SetLayerWithChilds(child.get(), layer);
}
