#pragma once
// The world: the node tree, the clock and the frame loop.
//
// One frame (Frame()):
//   1. systems sample input (BeginFrame);
//   2. fixed steps while the accumulated scaled time allows: every FixedUpdate hook, then the
//      systems' physics step (simulation and contact callbacks), then sequences waiting for it;
//   3. Update hooks; 4. sequences resume; 5. LateUpdate hooks; 6. systems render;
//   7. end-of-frame sequences, systems' EndFrame, then pending destroys.
// Each stage's real time is recorded (frameTimings()), for figures only.
// Start runs once per component before its first fixed or per-frame step.
#include "engine/core/Clock.h"
#include "engine/core/Component.h"
#include "engine/core/FrameTimings.h"
#include "engine/core/Node.h"
#include "engine/core/SequenceScheduler.h"

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace engine {

class Template;
class World;

// Where a system's steps run in every pass, whatever order the systems were added in: input is
// applied before the UI hands it to pointer handlers, and the renderer comes after every system
// that changes what it draws.
enum class SystemOrder { Input, UI, Physics, Audio, Render };

class WorldSystem {
 public:
  virtual ~WorldSystem() = default;
  // Systems with the same place run in the order they were added.
  virtual SystemOrder order() const = 0;
  virtual void BeginFrame(World&) {}
  virtual void PhysicsStep(World&, float /*dt*/) {}
  virtual void Render(World&) {}
  virtual void EndFrame(World&) {}
};

enum class FramePhase { Idle, Fixed, Update, Sequences, Late, Render, EndOfFrame };

class World {
 public:
  explicit World(std::unique_ptr<Clock> clock = std::make_unique<SimulatedClock>());
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  // The world that static helpers (Time, Node::Create) use: the newest one alive.
  static World& current();
  static World* currentOrNull();

  // ---- nodes -------------------------------------------------------------------------------
  Node* CreateNode(std::string name, Node* parent = nullptr);
  Node* CreateUINode(std::string name, Node* parent = nullptr);
  // A node outside the tree (for builders); attach it with Attach.
  std::shared_ptr<Node> CreateDetached(std::string name, bool rect = false);
  // Adds a built tree under parent (or as a root) and delivers its creation hooks.
  Node* Attach(std::shared_ptr<Node> node, Node* parent, bool keepWorld = false);
  const std::vector<std::shared_ptr<Node>>& roots() const { return m_roots; }
  // First active node with that name, searching every tree depth first; a path ("A/B") starts at a root.
  Node* Find(std::string_view nameOrPath) const;

  // Destroy at the end of the frame (after `delay` scaled seconds when given).
  void Destroy(Object* object, float delay = 0.0f);
  // Destroy now: hooks run and references read null at once.
  void DestroyImmediate(Object* object);

  // ---- scenes ------------------------------------------------------------------------------
  // Destroys every root not marked to survive, then builds the scene's roots. Null on failure.
  bool LoadScene(const Template& scene);
  bool LoadScene(std::string_view resourcePath);
  const std::string& sceneName() const { return m_sceneName; }

  // ---- frame -------------------------------------------------------------------------------
  void Frame();
  void RunFrames(int count) {
    for (int i = 0; i < count; ++i) Frame();
  }
  FramePhase phase() const { return m_phase; }
  std::uint64_t fixedStepCount() const { return m_fixedSteps; }
  // How long the stages of the frames so far took on the real clock.
  const FrameTimings& frameTimings() const { return m_timings; }
  void ResetFrameTimings() { m_timings.Reset(); }

  Clock& clock() { return *m_clock; }
  TimeState& time() { return m_time; }
  const TimeState& time() const { return m_time; }
  double realtimeSinceStartup() const { return m_clock->Now(); }

  void SetApplicationPaused(bool paused);
  bool applicationPaused() const { return m_paused; }
  void RequestQuit() { m_quitRequested = true; }
  bool quitRequested() const { return m_quitRequested; }

  // ---- systems -----------------------------------------------------------------------------
  template <class T>
  T* AddSystem(std::unique_ptr<T> system) {
    T* raw = system.get();
    InsertSystem(std::move(system));
    return raw;
  }
  template <class T>
  T* GetSystem() const {
    for (const auto& s : m_systems)
      if (auto* t = dynamic_cast<T*>(s.get())) return t;
    return nullptr;
  }

  SequenceScheduler& sequences() { return m_sequences; }

  // Calls f(Node*) on each tracked node that changed since the last call (see Node::TrackChanges)
  // and starts the list afresh. One system (physics) takes them once per step; f must not change
  // the tree.
  template <class F>
  void TakeChangedNodes(F&& f) {
    m_changedTaken.clear();
    m_changedTaken.swap(m_changedNodes);  // both keep their storage from step to step
    for (std::size_t i = 0; i < m_changedTaken.size(); ++i) {
      FetchChangedAhead(i);
      Node* n = m_changedTaken[i];
      if (!n) continue;
      n->m_changeSlot = -1;
      f(n);
      // Fresh again, so that its next change (or an ancestor's) reaches it and lists it anew.
      n->m_transform->localToWorldMatrix();
    }
  }

 private:
  friend class Node;
  friend class Component;

  // Lifecycle plumbing used by Node and Component.
  void Activate(Component* c);  // awake if needed, then enable if enabled
  void Enable(Component* c);
  void Disable(Component* c);
  void DestroyComponentNow(Component* c);
  void DestroyNodeNow(Node* n);
  void NotifyParentChanged(Node* n);  // OnTransformParentChanged on the subtree
  void RunPendingStarts();
  // Calls the hook on the components listed for it when the pass began (started ones only, unless
  // the hook is not a per-frame step).
  template <class F>
  void ForEachListed(Hook hook, const char* hookName, F&& call);
  void CompactHookLists();
  // Brings the nodes a few places ahead in the taken list, and what hangs off them, into the cache.
  void FetchChangedAhead(std::size_t i) const;
  void ProcessPendingDestroys();
  void ClearGraveyard();
  void InsertSystem(std::unique_ptr<WorldSystem> system);
  // By index: a system's step may add another system (a click handler that starts the audio),
  // which joins the same pass when its place comes later, and the next pass otherwise.
  template <class F>
  void ForEachSystem(F&& f) {
    for (std::size_t i = 0; i < m_systems.size(); ++i) {
      WorldSystem* current = m_systems[i].get();
      f(*current);
      while (m_systems[i].get() != current) ++i;  // one added in front moved it along
    }
  }

  std::unique_ptr<Clock> m_clock;
  TimeState m_time;
  double m_lastNow = 0.0;
  double m_fixedAccumulator = 0.0;
  std::uint64_t m_fixedSteps = 0;
  FramePhase m_phase = FramePhase::Idle;
  FrameTimings m_timings;
  bool m_paused = false;
  bool m_quitRequested = false;
  std::string m_sceneName;

  std::vector<std::shared_ptr<Node>> m_roots;
  // Per listed hook, the enabled components whose class overrides it, in the order they were
  // enabled; a component that leaves is nulled and the holes close when no pass is running.
  struct HookList {
    std::vector<Component*> items;
    bool holes = false;
  };
  std::array<HookList, kListedHooks> m_hookLists;
  int m_iterating = 0;
  std::vector<Ref<Component>> m_pendingStart;
  std::vector<Node*> m_changedNodes;  // null = destroyed since
  std::vector<Node*> m_changedTaken;

  struct PendingDestroy {
    std::weak_ptr<Object> target;
    double at;
  };
  std::vector<PendingDestroy> m_pendingDestroy;
  std::vector<std::shared_ptr<Object>> m_graveyard;

  SequenceScheduler m_sequences;
  std::vector<std::unique_ptr<WorldSystem>> m_systems;
  World* m_previousCurrent = nullptr;
};

// Static access to the current world's clock values.
struct Time {
  static float deltaTime() {
    const auto& t = World::current().time();
    return t.inFixedStep ? t.fixedDeltaTime : t.deltaTime;
  }
  static float unscaledDeltaTime() { return World::current().time().unscaledDeltaTime; }
  static float time() { return static_cast<float>(World::current().time().time); }
  static float unscaledTime() { return static_cast<float>(World::current().time().unscaledTime); }
  static float realtimeSinceStartup() { return static_cast<float>(World::current().realtimeSinceStartup()); }
  static float fixedDeltaTime() { return World::current().time().fixedDeltaTime; }
  static void SetFixedDeltaTime(float v) { World::current().time().fixedDeltaTime = v; }
  static float timeScale() { return World::current().time().timeScale; }
  static void SetTimeScale(float v) { World::current().time().timeScale = v < 0.0f ? 0.0f : v; }
  static long frameCount() { return World::current().time().frameCount; }
  static int targetFrameRate() { return World::current().time().targetFrameRate; }
  static void SetTargetFrameRate(int v) { World::current().time().targetFrameRate = v; }
};

}  // namespace engine
