#pragma once
// Project-wide physics settings: the 32 named layers, which layers collide with which, and the
// default gravity. Read once from Assets/ProjectSettings/Physics.json:
//
//   { "gravity": [0, -9.81, 0],
//     "layers": { "8": "Player", "9": "Enemy" },
//     "ignoreCollisions": [["Player", "Widget"]] }
//
// Layers 0 "Default", 1 "TransparentFX", 2 "Ignore Raycast", 4 "Water" and 5 "UI" always exist;
// the file adds the project's own. Gravity is at most 1000 m/s² along each axis. A missing or
// broken file, or one past that, gives one error line and these defaults, with every layer
// colliding with every other.
#include "engine/math/Vector.h"

#include <array>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

class PhysicsSettings {
 public:
  static constexpr int kLayerCount = 32;

  // The process-wide settings, loaded on first use.
  static PhysicsSettings& Get();
  // Reads the file again (tests, tools) and forgets IgnoreLayerCollision changes.
  static void Reload();

  const std::string& layerName(int layer) const;
  int layerIndex(std::string_view name) const;
  // Bits of the layers that `layer` collides with.
  std::uint32_t collisionMask(int layer) const { return m_masks[static_cast<std::size_t>(layer)]; }
  bool Collides(int a, int b) const { return (collisionMask(a) >> b) & 1u; }
  void SetCollides(int a, int b, bool collide);
  const Vector3& gravity() const { return m_gravity; }
  // Bumped whenever the collision matrix changes, so simulations can re-filter their pairs.
  std::uint64_t matrixVersion() const { return m_matrixVersion; }

 private:
  PhysicsSettings() = default;
  static std::unique_ptr<PhysicsSettings>& Instance();
  void Load();
  void ResetToDefaults();

  std::array<std::string, kLayerCount> m_names;
  std::array<std::uint32_t, kLayerCount> m_masks{};
  Vector3 m_gravity{0.0f, -9.81f, 0.0f};
  std::uint64_t m_matrixVersion = 0;
};

// Layers by name. A mask has bit n set for layer n.
class LayerMask {
 public:
  // -1 for an unknown name.
  static int NameToLayer(std::string_view name);
  // Empty for an unnamed layer or one outside 0-31.
  static std::string LayerToName(int layer);
  // Unknown names add nothing.
  static int GetMask(std::initializer_list<std::string_view> names);
};

}  // namespace engine
