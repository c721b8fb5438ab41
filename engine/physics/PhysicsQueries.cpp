// Ray casts of PhysicsSystem.
#include "engine/physics/PhysicsSystem.h"

#include "engine/physics/detail/SystemImpl.h"

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include <algorithm>

namespace engine {

using namespace physics_detail;

namespace {

// Bullet casts segments: an endless ray stops this far out.
constexpr float kLongestRay = 1e6f;

// Gathers the hits of one ray test. With m_all set it keeps every accepted hit; otherwise each
// accepted hit replaces the last and shortens the ray, so the one left at the end is the nearest.
// Fractions run from 0 at m_from to 1 at m_to.
class RayCollector final : public btCollisionWorld::RayResultCallback {
 public:
  RayCollector(const btVector3& from, const btVector3& to, float length, int layerMask, QueryTriggers triggers,
               bool all)
      : m_from(from), m_to(to), m_length(length), m_layerMask(layerMask), m_triggers(triggers), m_all(all) {
    // The default caster stops a few millimetres short of round shapes.
    m_flags = btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
  }

  // A proxy's group holds the layer bits of what it carries; each collider is checked below.
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return (proxy->m_collisionFilterGroup & m_layerMask) != 0;
  }

  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
    // Inside a compound shape, Bullet names the child in the triangle index.
    const int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
    Collider* c = ColliderOf(r.m_collisionObject, child);
    // Returning the fraction unchanged drops this hit and lets the ray go on to whatever lies
    // behind. The default mask has bit 2 clear, so a collider on layer 2 is passed over here.
    if (!c || !((m_layerMask >> State(*c).layer) & 1) || (c->isTrigger() && m_triggers == QueryTriggers::Ignore))
      return m_closestHitFraction;
    // A normal in the object's own space needs only the rotation part of its transform, since a
    // direction has no position.
    const btVector3 normal = normalInWorldSpace
                                 ? r.m_hitNormalLocal
                                 : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    // Point and distance come from the same fraction: 0.25 along a 40-unit ray is 10 units out.
    const RaycastHit hit{c, FromBt(m_from.lerp(m_to, r.m_hitFraction)), vec::Normalized(FromBt(normal)),
                         r.m_hitFraction * m_length};
    if (m_all) {
      hits.push_back(hit);
      return m_closestHitFraction;  // keep the whole ray
    }
    // From here on Bullet can skip anything farther than this hit.
    m_closestHitFraction = r.m_hitFraction;
    m_collisionObject = r.m_collisionObject;
    hits.assign(1, hit);
    return r.m_hitFraction;
  }

  std::vector<RaycastHit> hits;

 private:
  btVector3 m_from, m_to;
  float m_length;
  int m_layerMask;
  QueryTriggers m_triggers;
  bool m_all;
};

}  // namespace

// Shared by both queries; `all` picks between every hit and the nearest one.
std::vector<RaycastHit> PhysicsSystem::Impl::Cast(const Vector3& origin, const Vector3& direction, float maxDistance,
                                                  int layerMask, QueryTriggers triggers, bool all) {
  const Vector3 dir = vec::Normalized(direction);
  // A direction too short to normalise comes back as zero and has no ray to cast. The negated
  // comparison also turns away a NaN distance, which `maxDistance <= 0` would let through.
  if (dir == Vector3(0.0f) || !(maxDistance > 0.0f)) return {};
  const float length = std::min(maxDistance, kLongestRay);
  // Must come before the ray test, so that colliders added or changed since the last step are
  // found.
  Refresh();
  const btVector3 from = ToBt(origin), to = ToBt(origin + dir * length);
  RayCollector collector(from, to, length, layerMask, triggers, all);
  world.rayTest(from, to, collector);
  // Bullet reports hits in the order it visits objects, not by distance. A nearest-only cast holds
  // at most one, so the sort matters just for `all`.
  std::sort(collector.hits.begin(), collector.hits.end(),
            [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
  // A member of a local is not moved out by itself; without std::move the vector would be copied.
  return std::move(collector.hits);
}

bool PhysicsSystem::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance,
                            int layerMask, QueryTriggers triggers) {
  auto hits = m->Cast(origin, direction, maxDistance, layerMask, triggers, false);
  if (hits.empty()) return false;
  // Written only on a hit: after a miss the caller's `hit` keeps its old contents.
  hit = hits.front();
  return true;
}

std::vector<RaycastHit> PhysicsSystem::RaycastAll(const Vector3& origin, const Vector3& direction, float maxDistance,
                                                  int layerMask, QueryTriggers triggers) {
  return m->Cast(origin, direction, maxDistance, layerMask, triggers, true);
}

}  // namespace engine
