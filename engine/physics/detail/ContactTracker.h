#pragma once
// Turns each step's touching collider pairs into enter/stay/exit hooks and delivers them.
#include "engine/physics/Collision.h"

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

class btDispatcher;

namespace engine {
class Collider;
class Component;
class Object;
}  // namespace engine

namespace engine::physics_detail {

class ContactTracker {
 public:
  // Reads the pairs touching after this step from Bullet's contact manifolds and queues their
  // events against the previous step's pairs.
  void Gather(btDispatcher& dispatcher);
  // Ends the pairs of a collider leaving the simulation; the other sides hear at the next delivery.
  void Forget(Collider* gone);
  // Calls the hooks: exits of colliders that left, this step's events, then exits caused by them.
  void Deliver();
  // Drops everything without calling anyone (the simulation is going away).
  void Clear();

 private:
  enum class Phase { Exit, Enter, Stay };

  struct Key {
    Collider* a;  // the side with the lower instance id
    Collider* b;
    friend bool operator==(const Key&, const Key&) = default;
  };
  struct KeyHash {
    std::size_t operator()(const Key& k) const;
  };
  struct Pair {
    bool trigger = false;
    std::uint64_t seenAt = 0;
    std::size_t event = 0;  // this step's event of the pair
    bool toldA = false;     // the enter reached that side
    bool toldB = false;
  };
  struct Event {
    Phase phase;
    bool trigger;
    Key key;
    std::shared_ptr<Object> keepA, keepB;  // readable for the calls, even once destroyed
    std::vector<ContactPoint> contacts;    // as side a sees them
    Vector3 relativeVelocity{0.0f};        // b's velocity minus a's
    bool toldA = true, toldB = true;       // for exits: which sides heard the enter
  };
  struct PendingExit {
    Collider* survivor;
    Collider* gone;
    bool trigger;
    std::shared_ptr<Object> keepSurvivor, keepGone, keepGoneNode;
  };

  using Pairs = std::unordered_map<Key, Pair, KeyHash>;

  void Record(Collider* c0, Collider* c1, bool trigger, const ContactPoint* point0);
  // A new pair, in the storage of one that ended when there is one: pairs come and go every step.
  Pairs::iterator Add(const Key& key);
  Pairs::iterator Drop(Pairs::iterator it);
  // Adds this step's next event, in a kept one so that its contacts reuse their storage.
  void AddEvent(Event event);
  void DeliverPendingExits();
  // Calls `hook` on the enabled components of the collider's node and of its body's node.
  template <class Hook>
  void Send(Collider* self, const char* name, Hook hook);
  void SendTrigger(Phase phase, Collider* self, Collider* other);
  void SendCollision(Phase phase, Collider* self, const Collision& collision);
  // The collision as one side sees it, in storage kept for the next one.
  const Collision& CollisionFor(const Event& e, bool forA);

  Pairs m_pairs;
  std::vector<Pairs::node_type> m_spare;  // ended pairs' storage
  std::vector<Event> m_events;            // the first m_eventCount are this step's
  std::size_t m_eventCount = 0;
  std::vector<PendingExit> m_pendingExits;
  // Scratch of the deliveries; hooks never deliver, so one of each is enough.
  Collision m_collision;
  std::vector<std::shared_ptr<Component>> m_targets;
  std::uint64_t m_step = 0;
};

}  // namespace engine::physics_detail
