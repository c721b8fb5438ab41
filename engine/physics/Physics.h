#pragma once
// The physics entry points: the simulation of a world, ray casts, gravity and the layer matrix.
//
// A world simulates as soon as it has a collider or a rigid body: Of() adds its PhysicsSystem on
// demand. Queries see the colliders as they were at the last physics step, plus colliders added or
// changed since (transform moves are picked up by the next step).
#include "engine/math/Vector.h"

#include <limits>
#include <vector>

namespace engine {

class Collider;
class PhysicsSystem;
class RigidBody;
class Transform;
class World;

enum class QueryTriggers { Ignore, Collide };

struct RaycastHit {
  Collider* collider = nullptr;
  Vector3 point{0.0f};
  Vector3 normal{0.0f};
  float distance = 0.0f;

  RigidBody* rigidbody() const;
  Transform* transform() const;
};

class Physics {
 public:
  static constexpr int kIgnoreRaycastLayer = 1 << 2;
  static constexpr int kDefaultRaycastLayers = ~kIgnoreRaycastLayer;
  static constexpr int kAllLayers = ~0;
  static constexpr float kInfinity = std::numeric_limits<float>::infinity();

  // The world's simulation, created when first asked for.
  static PhysicsSystem& Of(World& world);

  // On the current world. The nearest hit of colliders on the mask's layers; false for none.
  static bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance = kInfinity,
                      int layerMask = kDefaultRaycastLayers, QueryTriggers triggers = QueryTriggers::Collide);
  // Every hit, nearest first.
  static std::vector<RaycastHit> RaycastAll(const Vector3& origin, const Vector3& direction,
                                            float maxDistance = kInfinity, int layerMask = kDefaultRaycastLayers,
                                            QueryTriggers triggers = QueryTriggers::Collide);

  // The current world's gravity (from the settings until changed).
  static Vector3 gravity();
  static void SetGravity(const Vector3& g);

  // The collision matrix of the project settings (every world): pairs on ignored layers neither
  // collide nor report.
  static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
  static bool GetIgnoreLayerCollision(int layerA, int layerB);
};

}  // namespace engine
