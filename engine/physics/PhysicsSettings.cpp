/*
 * Loads the project's physics settings from JSON into one process-wide object and answers layer
 * queries from it. Loading starts from the defaults and lays the file's gravity, layer names and
 * ignored pairs over them in that order; a problem on the way resets everything, so a half-read
 * file is never kept. The layer matrix is 32 rows of 32 bits, and a version number that only
 * counts up tells simulations when it may have changed. LayerMask is a thin lookup on the same
 * object.
 */
#include "engine/physics/PhysicsSettings.h"

#include "engine/base/FileLimits.h"
#include "engine/base/Log.h"
#include "engine/base/Paths.h"
#include "engine/base/SafePath.h"
#include "engine/core/JsonText.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <cmath>
#include <fstream>
#include <optional>
#include <sstream>

namespace engine {

namespace {

using Json = nlohmann::json;

// A hundred times the Earth's: anything past it throws every body off the level in a frame.
constexpr double kMostGravity = 1000.0;

std::filesystem::path SettingsFile() { return paths::DataPath() / "ProjectSettings" / "Physics.json"; }

// The whole key must be a number from 0 to 31: "8" gives 8, while "8x" stops before the end and
// "-1" and "32" fall outside the range.
std::optional<int> ParseLayerIndex(const std::string& key) {
  int v = -1;
  auto [end, ec] = std::from_chars(key.data(), key.data() + key.size(), v);
  if (ec != std::errc() || end != key.data() + key.size() || v < 0 || v >= PhysicsSettings::kLayerCount)
    return std::nullopt;
  return v;
}

}  // namespace

std::unique_ptr<PhysicsSettings>& PhysicsSettings::Instance() {
  static std::unique_ptr<PhysicsSettings> instance;
  return instance;
}

PhysicsSettings& PhysicsSettings::Get() {
  if (!Instance()) Reload();
  return *Instance();
}

// Loads into the existing object, so references from Get() stay valid and the matrix version keeps
// counting instead of starting over.
void PhysicsSettings::Reload() {
  if (!Instance()) Instance().reset(new PhysicsSettings());
  Instance()->Load();
}

void PhysicsSettings::ResetToDefaults() {
  m_names = {};
  m_names[0] = "Default";
  m_names[1] = "TransparentFX";
  m_names[2] = "Ignore Raycast";
  m_names[4] = "Water";
  m_names[5] = "UI";
  // All bits set: each layer collides with all 32, itself included.
  m_masks.fill(0xFFFFFFFFu);
  m_gravity = Vector3(0.0f, -9.81f, 0.0f);
  // Counted up rather than reset, so a simulation holding an older version sees a difference after
  // a reload too.
  ++m_matrixVersion;
}

void PhysicsSettings::Load() {
  ResetToDefaults();
  const auto file = SettingsFile();
  // Any problem leaves the defaults in place, with one line naming it.
  auto fail = [&](const std::string& problem) {
    ResetToDefaults();
    log::Error("physics settings " + file.string() + ": " + problem + "; using the defaults");
  };

  const auto inside = ResolveInside(paths::DataPath(), file);
  if (!inside) return fail("leads outside the data folder");
  if (!files::WithinLimit(*inside, "physics settings")) return;  // the defaults stand; the limit said why
  std::ifstream in(*inside, std::ios::binary);
  if (!in) return fail("cannot be read");
  std::stringstream text;
  text << in.rdbuf();
  const Json j = ParseJson(text.str(), "physics settings " + file.string());
  if (j.is_discarded()) return;  // the parser said why; the defaults stand
  if (!j.is_object()) return fail("not a JSON object");

  if (j.contains("gravity")) {
    const Json& g = j["gravity"];
    if (!g.is_array() || g.size() != 3 || !g[0].is_number() || !g[1].is_number() || !g[2].is_number())
      return fail("\"gravity\" must be three numbers");
    // Checked as double, before the values are narrowed to float; exactly 1000 passes.
    for (const Json& part : g)
      if (std::abs(part.get<double>()) > kMostGravity)
        return fail("\"gravity\" must lie within " + std::to_string(static_cast<int>(kMostGravity)) + " m/s² each way");
    m_gravity = Vector3(g[0].get<float>(), g[1].get<float>(), g[2].get<float>());
  }
  if (j.contains("layers")) {
    if (!j["layers"].is_object()) return fail("\"layers\" must map layer numbers to names");
    for (const auto& [key, name] : j["layers"].items()) {
      auto index = ParseLayerIndex(key);
      if (!index) return fail("layer number '" + key + "' is not in 0-31");
      if (!name.is_string() || name.get<std::string>().empty()) return fail("layer " + key + " needs a name");
      // The built-in names are already in place and count too: "8": "Water" fails because layer 4
      // holds that name, while "4": "Water" passes.
      const int other = layerIndex(name.get<std::string>());
      if (other >= 0 && other != *index) return fail("layer name '" + name.get<std::string>() + "' is used twice");
      m_names[static_cast<std::size_t>(*index)] = name.get<std::string>();
    }
  }
  // Must come after the layers, since pairs may use names the file has just defined.
  if (j.contains("ignoreCollisions")) {
    if (!j["ignoreCollisions"].is_array()) return fail("\"ignoreCollisions\" must be a list of name pairs");
    for (const Json& pair : j["ignoreCollisions"]) {
      if (!pair.is_array() || pair.size() != 2 || !pair[0].is_string() || !pair[1].is_string())
        return fail("\"ignoreCollisions\" must be a list of name pairs");
      const int a = layerIndex(pair[0].get<std::string>());
      const int b = layerIndex(pair[1].get<std::string>());
      if (a < 0 || b < 0) return fail("\"ignoreCollisions\" names an unknown layer");
      SetCollides(a, b, false);
    }
  }
}

const std::string& PhysicsSettings::layerName(int layer) const {
  // The function returns a reference, so the empty result needs a string that outlives the call.
  static const std::string none;
  return layer >= 0 && layer < kLayerCount ? m_names[static_cast<std::size_t>(layer)] : none;
}

int PhysicsSettings::layerIndex(std::string_view name) const {
  // Unnamed layers are stored as empty strings, so without this an empty name would match the
  // first of them.
  if (name.empty()) return -1;
  for (int i = 0; i < kLayerCount; ++i)
    if (m_names[static_cast<std::size_t>(i)] == name) return i;
  return -1;
}

void PhysicsSettings::SetCollides(int a, int b, bool collide) {
  if (a < 0 || a >= kLayerCount || b < 0 || b >= kLayerCount) {
    log::Error("layer collision " + std::to_string(a) + "/" + std::to_string(b) + ": layers are 0-31");
    return;
  }
  // Applied to both rows, which keeps the matrix symmetric. Turning off 8/9 clears bit 9 in row 8
  // and bit 8 in row 9, so Collides gives the same answer in either order.
  auto set = [collide](std::uint32_t& row, int bit) {
    if (collide)
      row |= 1u << bit;
    else
      row &= ~(1u << bit);
  };
  set(m_masks[static_cast<std::size_t>(a)], b);
  set(m_masks[static_cast<std::size_t>(b)], a);
  ++m_matrixVersion;
}

int LayerMask::NameToLayer(std::string_view name) { return PhysicsSettings::Get().layerIndex(name); }

std::string LayerMask::LayerToName(int layer) { return PhysicsSettings::Get().layerName(layer); }

int LayerMask::GetMask(std::initializer_list<std::string_view> names) {
  // Unsigned, so that layer 31 can be shifted into the top bit. Layers 0 and 4 give 1 | 16 = 17.
  std::uint32_t mask = 0;
  for (auto name : names)
    if (int layer = NameToLayer(name); layer >= 0) mask |= 1u << layer;
  return static_cast<int>(mask);
}

}  // namespace engine
