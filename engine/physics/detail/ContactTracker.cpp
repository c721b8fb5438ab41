#include "engine/physics/detail/ContactTracker.h"

#include "engine/core/Guarded.h"
#include "engine/core/Node.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/detail/BulletState.h"

#include <algorithm>
#include <functional>

namespace engine::physics_detail {

namespace {

// Bullet keeps contact points until they drift a little apart. Solid pairs count as touching within
// this gap so that a body resting on the ground does not flicker in and out; triggers need a true
// overlap.
constexpr float kSolidContactSlop = 0.01f;

bool Live(const Collider* c) { return !c->destroyed() && State(*c).system != nullptr; }

bool Reports(const Collider& c0, const Collider& c1, bool trigger) {
  RigidBody* b0 = State(c0).body;
  RigidBody* b1 = State(c1).body;
  if (b0 == b1) return false;  // both static, or parts of one body
  if (!PhysicsSettings::Get().Collides(State(c0).layer, State(c1).layer)) return false;
  if (trigger) return true;
  return (b0 && !State(*b0).kinematic) || (b1 && !State(*b1).kinematic);
}

// A kinematic body's velocity is the motion Bullet gave it this step; a dynamic body's is the one
// it entered the step with (after the step the solver has already resolved the impact).
Vector3 ContactVelocity(const RigidBody* b) {
  if (!b) return Vector3(0.0f);
  const BodyState& s = State(*b);
  return s.kinematic ? FromBt(s.rb.getLinearVelocity()) : s.velocityBeforeStep;
}

std::shared_ptr<Object> Keep(Object* o) { return o->shared_from_this(); }

}  // namespace

std::size_t ContactTracker::KeyHash::operator()(const Key& k) const {
  const std::size_t h = std::hash<const void*>()(k.a);
  return h ^ (std::hash<const void*>()(k.b) + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2));
}

void ContactTracker::Gather(btDispatcher& dispatcher) {
  ++m_step;
  m_eventCount = 0;
  const int manifolds = dispatcher.getNumManifolds();
  for (int i = 0; i < manifolds; ++i) {
    const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
    for (int j = 0; j < m->getNumContacts(); ++j) {
      const btManifoldPoint& p = m->getContactPoint(j);
      Collider* c0 = ColliderOf(m->getBody0(), p.m_index0);
      Collider* c1 = ColliderOf(m->getBody1(), p.m_index1);
      if (!c0 || !c1 || c0 == c1) continue;
      const bool trigger = c0->isTrigger() || c1->isTrigger();
      if (p.getDistance() >= (trigger ? 0.0f : kSolidContactSlop)) continue;
      if (!Reports(*c0, *c1, trigger)) continue;
      if (trigger) {
        Record(c0, c1, true, nullptr);
      } else {
        // Bullet's normal lies on body 1 and points towards body 0: from the other side to c0.
        const ContactPoint point{FromBt((p.getPositionWorldOnA() + p.getPositionWorldOnB()) * 0.5f),
                                 FromBt(p.m_normalWorldOnB), p.getDistance(), c0, c1};
        Record(c0, c1, false, &point);
      }
    }
  }
  for (auto it = m_pairs.begin(); it != m_pairs.end();) {
    if (it->second.seenAt == m_step) {
      ++it;
      continue;
    }
    AddEvent({Phase::Exit,
              it->second.trigger,
              it->first,
              Keep(it->first.a),
              Keep(it->first.b),
              {},
              {},
              it->second.toldA,
              it->second.toldB});
    it = Drop(it);
  }
  // Bullet's pair order depends on addresses; the hooks' order should not. A pair has at most one
  // event of each phase, so the order is total.
  std::sort(m_events.begin(), m_events.begin() + static_cast<std::ptrdiff_t>(m_eventCount),
            [](const Event& x, const Event& y) {
              if (x.phase != y.phase) return x.phase < y.phase;
              if (x.key.a != y.key.a) return x.key.a->instanceId() < y.key.a->instanceId();
              return x.key.b->instanceId() < y.key.b->instanceId();
            });
}

ContactTracker::Pairs::iterator ContactTracker::Add(const Key& key) {
  if (m_spare.empty()) return m_pairs.try_emplace(key).first;
  Pairs::node_type node = std::move(m_spare.back());
  m_spare.pop_back();
  node.key() = key;
  node.mapped() = Pair{};
  return m_pairs.insert(std::move(node)).position;
}

ContactTracker::Pairs::iterator ContactTracker::Drop(Pairs::iterator it) {
  const auto next = std::next(it);
  m_spare.push_back(m_pairs.extract(it));
  return next;
}

void ContactTracker::AddEvent(Event event) {
  if (m_eventCount == m_events.size()) m_events.emplace_back();
  Event& e = m_events[m_eventCount++];
  event.contacts = std::move(e.contacts);
  event.contacts.clear();
  e = std::move(event);
}

void ContactTracker::Record(Collider* c0, Collider* c1, bool trigger, const ContactPoint* point0) {
  const bool swapped = c1->instanceId() < c0->instanceId();
  const Key key = swapped ? Key{c1, c0} : Key{c0, c1};
  auto it = m_pairs.find(key);
  const bool found = it != m_pairs.end();
  if (!found) it = Add(key);
  bool inserted = !found;
  Pair& pair = it->second;
  if (pair.seenAt != m_step) {
    if (!inserted && pair.trigger != trigger) {
      // A side turned trigger or solid: the old kind of contact ends, the new one begins.
      AddEvent({Phase::Exit, pair.trigger, key, Keep(key.a), Keep(key.b), {}, {}, pair.toldA, pair.toldB});
      pair = Pair{};
      inserted = true;
    }
    pair.trigger = trigger;
    pair.seenAt = m_step;
    pair.event = m_eventCount;
    AddEvent({inserted ? Phase::Enter : Phase::Stay,
              trigger,
              key,
              Keep(key.a),
              Keep(key.b),
              {},
              ContactVelocity(State(*key.b).body) - ContactVelocity(State(*key.a).body),
              true,
              true});
  }
  if (point0) {
    ContactPoint p = *point0;
    if (swapped) {
      p.normal = -p.normal;
      std::swap(p.thisCollider, p.otherCollider);
    }
    m_events[pair.event].contacts.push_back(p);
  }
}

void ContactTracker::Forget(Collider* gone) {
  for (auto it = m_pairs.begin(); it != m_pairs.end();) {
    const Key& k = it->first;
    if (k.a != gone && k.b != gone) {
      ++it;
      continue;
    }
    Collider* survivor = k.a == gone ? k.b : k.a;
    const bool told = k.a == gone ? it->second.toldB : it->second.toldA;
    if (told)
      m_pendingExits.push_back({survivor, gone, it->second.trigger, Keep(survivor), Keep(gone), Keep(gone->node())});
    it = Drop(it);
  }
}

void ContactTracker::Clear() {
  m_pairs.clear();
  m_events.clear();
  m_eventCount = 0;
  m_pendingExits.clear();
}

void ContactTracker::Deliver() {
  DeliverPendingExits();
  // Hooks never gather (steps do not nest), so the events stay put while they run.
  for (std::size_t i = 0; i < m_eventCount; ++i) {
    const Event& e = m_events[i];
    for (const bool forA : {true, false}) {
      Collider* self = forA ? e.key.a : e.key.b;
      Collider* other = forA ? e.key.b : e.key.a;
      if (e.phase == Phase::Exit) {
        if (!(forA ? e.toldA : e.toldB) || !Live(self)) continue;
      } else {
        // A hook may have ended the pair (a side left) since it was gathered.
        auto it = m_pairs.find(e.key);
        if (it == m_pairs.end() || !Live(self) || !Live(other)) break;
        bool& told = forA ? it->second.toldA : it->second.toldB;
        if (e.phase == Phase::Stay && !told) continue;
        told = true;  // before the call: the hook may end the pair, and then this side hears the exit
      }
      if (e.trigger)
        SendTrigger(e.phase, self, other);
      else
        SendCollision(e.phase, self, CollisionFor(e, forA));
    }
  }
  m_eventCount = 0;
  DeliverPendingExits();
}

void ContactTracker::DeliverPendingExits() {
  // Exit hooks may make further colliders leave.
  while (!m_pendingExits.empty()) {
    const std::vector<PendingExit> exits = std::move(m_pendingExits);
    m_pendingExits.clear();
    for (const PendingExit& x : exits) {
      if (!Live(x.survivor)) continue;
      if (x.trigger) {
        SendTrigger(Phase::Exit, x.survivor, x.gone);
      } else {
        Collision c;
        c.collider = x.gone;
        c.node = x.gone->node();
        SendCollision(Phase::Exit, x.survivor, c);
      }
    }
  }
}

const Collision& ContactTracker::CollisionFor(const Event& e, bool forA) {
  Collision& c = m_collision;
  c.collider = forA ? e.key.b : e.key.a;
  c.node = c.collider->node();
  c.rigidbody = State(*c.collider).body;
  c.relativeVelocity = forA ? e.relativeVelocity : -e.relativeVelocity;
  c.contacts.assign(e.contacts.begin(), e.contacts.end());
  if (!forA)
    for (ContactPoint& p : c.contacts) {
      p.normal = -p.normal;
      std::swap(p.thisCollider, p.otherCollider);
    }
  return c;
}

template <class Hook>
void ContactTracker::Send(Collider* self, const char* name, Hook hook) {
  // A snapshot: hooks may add, remove or destroy components.
  Node* node = self->node();
  std::vector<std::shared_ptr<Component>>& targets = m_targets;
  targets.assign(node->components().begin(), node->components().end());
  if (RigidBody* body = State(*self).body; body && body->node() != node)
    targets.insert(targets.end(), body->node()->components().begin(), body->node()->components().end());
  for (const auto& c : targets)
    if (c->isActiveAndEnabled()) Guarded(c.get(), name, [&] { hook(*c); });
  targets.clear();  // the components are not kept past the call
}

void ContactTracker::SendTrigger(Phase phase, Collider* self, Collider* other) {
  switch (phase) {
    case Phase::Enter: return Send(self, "OnTriggerEnter", [other](Component& c) { c.OnTriggerEnter(other); });
    case Phase::Stay: return Send(self, "OnTriggerStay", [other](Component& c) { c.OnTriggerStay(other); });
    case Phase::Exit: return Send(self, "OnTriggerExit", [other](Component& c) { c.OnTriggerExit(other); });
  }
}

void ContactTracker::SendCollision(Phase phase, Collider* self, const Collision& collision) {
  switch (phase) {
    case Phase::Enter: return Send(self, "OnCollisionEnter", [&](Component& c) { c.OnCollisionEnter(collision); });
    case Phase::Stay: return Send(self, "OnCollisionStay", [&](Component& c) { c.OnCollisionStay(collision); });
    case Phase::Exit: return Send(self, "OnCollisionExit", [&](Component& c) { c.OnCollisionExit(collision); });
  }
}

}  // namespace engine::physics_detail
