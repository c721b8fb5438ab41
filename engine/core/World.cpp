#include "engine/core/World.h"

#include "engine/base/Log.h"
#include "engine/core/Guarded.h"
#include "engine/core/ScratchList.h"
#include "engine/core/Template.h"

#include <algorithm>
#include <cstdint>
#include <utility>

namespace engine {

namespace {
World* g_current = nullptr;
constexpr double kTimeEpsilon = 1e-7;

// Walking lists of objects scattered over the heap, each loop fetches what it is about to use a
// few entries ahead, in stages (what one stage reads has arrived by the next), so that the cost per
// entry stays flat once a scene outgrows the caches.
void FetchLines(const void* p, int lines) {
  for (int i = 0; i < lines; ++i) __builtin_prefetch(static_cast<const char*>(p) + 64 * i);
}

// Every line that [begin, end) touches.
void FetchSpan(const void* begin, const void* end) {
  auto line = reinterpret_cast<std::uintptr_t>(begin) & ~std::uintptr_t{63};
  for (; line < reinterpret_cast<std::uintptr_t>(end); line += 64)
    __builtin_prefetch(reinterpret_cast<const void*>(line));
}

// Hooks mostly move their component's transform: the loop reads the component's head (class,
// transform, hook state), the hook the class's first own fields after it, and the move the
// transform's pose and world cache (the last fields of a Transform, all it touches of it).
void FetchAhead(const std::vector<Component*>& items, std::size_t i) {
  const std::size_t n = items.size();
  if (i + 10 < n && items[i + 10]) FetchSpan(items[i + 10], reinterpret_cast<const char*>(items[i + 10]) + 128);
  if (i + 5 < n && items[i + 5] && items[i + 5]->transform()) {
    const Transform* t = items[i + 5]->transform();
    FetchSpan(&t->localPosition(), reinterpret_cast<const char*>(t) + sizeof(Transform));
  }
}
}  // namespace

World::World(std::unique_ptr<Clock> clock) : m_clock(std::move(clock)), m_sequences(*this) {
  m_previousCurrent = g_current;
  g_current = this;
}

World::~World() {
  // Tear the scene down with its hooks while the systems are still there, in creation order as a
  // scene load does, so the pools hand the next world its slots in that order again. Reversed,
  // the next root to go is always the last one, which leaves the list at once.
  std::reverse(m_roots.begin(), m_roots.end());
  while (!m_roots.empty()) DestroyNodeNow(m_roots.back().get());
  m_pendingDestroy.clear();
  m_pendingStart.clear();
  ClearGraveyard();
  m_systems.clear();
  if (g_current == this) g_current = m_previousCurrent;
}

World& World::current() {
  assert(g_current && "no world");
  return *g_current;
}
World* World::currentOrNull() { return g_current; }

// ---- nodes -------------------------------------------------------------------------------

std::shared_ptr<Node> World::CreateDetached(std::string name, bool rect) {
  return MakePooled<Node>(*this, std::move(name), rect);
}

Node* World::CreateNode(std::string name, Node* parent) { return Attach(CreateDetached(std::move(name)), parent); }

Node* World::CreateUINode(std::string name, Node* parent) {
  return Attach(CreateDetached(std::move(name), true), parent);
}

Node* World::Attach(std::shared_ptr<Node> node, Node* parent, bool keepWorld) {
  Node* raw = node.get();
  if (parent && (parent->destroyed() || &parent->world() != this)) {
    log::Error("cannot attach '" + raw->name() + "' under a destroyed node or one of another world");
    parent = nullptr;
  }
  // Hold the tree as a root while SetParent moves it where it belongs.
  m_roots.push_back(std::move(node));
  raw->LinkParent(nullptr);
  raw->SetParent(parent, keepWorld);
  return raw;
}

Node* World::Find(std::string_view nameOrPath) const {
  auto slash = nameOrPath.find('/');
  if (slash != std::string_view::npos) {
    std::string_view first = nameOrPath.substr(0, slash);
    for (const auto& r : m_roots)
      if (r->activeInHierarchy() && r->name() == first)
        if (Node* n = r->Find(nameOrPath.substr(slash + 1)); n && n->activeInHierarchy()) return n;
    return nullptr;
  }
  std::vector<Node*> stack;
  for (auto it = m_roots.rbegin(); it != m_roots.rend(); ++it) stack.push_back(it->get());
  while (!stack.empty()) {
    Node* n = stack.back();
    stack.pop_back();
    if (!n->activeInHierarchy()) continue;
    if (n->name() == nameOrPath) return n;
    for (auto it = n->children().rbegin(); it != n->children().rend(); ++it) stack.push_back(it->get());
  }
  return nullptr;
}

void World::Destroy(Object* object, float delay) {
  if (!object || object->destroyed()) return;
  m_pendingDestroy.push_back({object->weak_from_this(), m_time.time + std::max(0.0f, delay)});
}

void World::DestroyImmediate(Object* object) {
  if (!object || object->destroyed()) return;
  if (auto* n = dynamic_cast<Node*>(object)) return DestroyNodeNow(n);
  if (auto* c = dynamic_cast<Component*>(object)) {
    if (dynamic_cast<Transform*>(c)) {
      log::Error("a transform cannot be destroyed on its own; destroy its node ('" + c->name() + "')");
      return;
    }
    DestroyComponentNow(c);
  }
}

void World::DestroyComponentNow(Component* c) {
  Disable(c);
  m_sequences.StopAll(c);
  if (c->m_awoken) Guarded(c, "OnDestroy", [&] { c->OnDestroy(); });
  c->m_destroyed = true;
  if (Node* n = c->m_node) {
    auto& list = n->m_components;
    auto it = std::find_if(list.begin(), list.end(), [c](const std::shared_ptr<Component>& p) { return p.get() == c; });
    if (it != list.end()) {
      m_graveyard.push_back(std::move(*it));
      list.erase(it);
    }
  }
}

void World::DestroyNodeNow(Node* n) {
  if (n->destroyed()) return;
  auto keep = std::static_pointer_cast<Node>(n->shared_from_this());
  // Disable hooks for the whole tree first, then destroy hooks, parents before children.
  ScratchList<Node*> tree, stack;
  stack->push_back(n);
  while (!stack->empty()) {
    Node* x = stack->back();
    stack->pop_back();
    tree->push_back(x);
    for (auto it = x->m_children.rbegin(); it != x->m_children.rend(); ++it) stack->push_back(it->get());
  }
  ScratchList<std::shared_ptr<Node>> hold;
  for (Node* x : *tree) {
    hold->push_back(std::static_pointer_cast<Node>(x->shared_from_this()));
    x->m_activeInHierarchy = false;
    x->m_destroyed = true;
    x->StopTracking();
    if (x->m_changeSlot >= 0) m_changedNodes[static_cast<std::size_t>(std::exchange(x->m_changeSlot, -1))] = nullptr;
  }
  for (Node* x : *tree) {
    ScratchList<std::shared_ptr<Component>> comps;
    comps->assign(x->m_components.begin(), x->m_components.end());
    for (auto& c : *comps) {
      Disable(c.get());
      m_sequences.StopAll(c.get());
    }
  }
  for (Node* x : *tree) {
    ScratchList<std::shared_ptr<Component>> comps;
    comps->assign(x->m_components.begin(), x->m_components.end());
    for (auto& c : *comps) {
      if (c->m_destroyed) continue;
      if (c->m_awoken) Guarded(c.get(), "OnDestroy", [&] { c->OnDestroy(); });
      c->m_destroyed = true;
    }
  }
  if (auto self = n->DetachFromParent()) m_graveyard.push_back(std::move(self));
}

void World::NotifyParentChanged(Node* n) {
  // A snapshot of the subtree: hooks may change the tree.
  std::vector<std::shared_ptr<Component>> comps;
  std::vector<Node*> stack{n};
  while (!stack.empty()) {
    Node* x = stack.back();
    stack.pop_back();
    for (const auto& c : x->m_components)
      if (c->m_awoken) comps.push_back(c);
    for (auto it = x->m_children.rbegin(); it != x->m_children.rend(); ++it) stack.push_back(it->get());
  }
  for (auto& c : comps)
    if (!c->m_destroyed) Guarded(c.get(), "OnTransformParentChanged", [&] { c->OnTransformParentChanged(); });
}

// ---- lifecycle -----------------------------------------------------------------------------

void World::Activate(Component* c) {
  if (c->m_destroyed) return;
  if (!c->m_awoken) {
    c->m_awoken = true;
    Guarded(c, "Awake", [&] { c->Awake(); });
  }
  if (c->m_enabled && !c->m_destroyed && c->m_node && c->m_node->m_activeInHierarchy) Enable(c);
}

void World::Enable(Component* c) {
  if (c->m_enabledState) return;
  c->m_enabledState = true;
  for (int h = 0; h < kListedHooks; ++h) {
    if (!c->Overrides(static_cast<Hook>(h))) continue;
    auto& items = m_hookLists[static_cast<std::size_t>(h)].items;
    c->m_slots[static_cast<std::size_t>(h)] = static_cast<int>(items.size());
    items.push_back(c);
  }
  constexpr HookSet kNeedsStart =
      HookBit(Hook::Start) | HookBit(Hook::FixedUpdate) | HookBit(Hook::Update) | HookBit(Hook::LateUpdate);
  if (!c->m_started && (c->m_hooks & kNeedsStart)) m_pendingStart.emplace_back(c);
  Guarded(c, "OnEnable", [&] { c->OnEnable(); });
}

void World::Disable(Component* c) {
  if (!c->m_enabledState) return;
  c->m_enabledState = false;
  for (std::size_t h = 0; h < m_hookLists.size(); ++h) {
    int& slot = c->m_slots[h];
    if (slot < 0) continue;
    m_hookLists[h].items[static_cast<std::size_t>(slot)] = nullptr;
    m_hookLists[h].holes = true;
    slot = -1;
  }
  Guarded(c, "OnDisable", [&] { c->OnDisable(); });
}

void World::RunPendingStarts() {
  // Starts may enable further components: they join this same pass.
  for (std::size_t i = 0; i < m_pendingStart.size(); ++i) {
    Component* c = m_pendingStart[i].get();
    if (!c || c->m_started || !c->m_enabledState) continue;
    c->m_started = true;
    Guarded(c, "Start", [&] { c->Start(); });
  }
  m_pendingStart.clear();
}

template <class F>
void World::ForEachListed(Hook hook, const char* hookName, F&& call) {
  const bool step = hook != Hook::ApplicationPause;
  const auto& items = m_hookLists[static_cast<std::size_t>(hook)].items;
  ++m_iterating;
  const std::size_t n = items.size();  // components enabled during the pass wait for the next
  for (std::size_t i = 0; i < n; ++i) {
    FetchAhead(items, i);
    Component* c = items[i];  // by index: the list may grow meanwhile
    if (c && (c->m_started || !step)) Guarded(c, hookName, [&] { call(c); });
  }
  --m_iterating;
}

// Whoever takes the changed nodes looks at their components.
void World::FetchChangedAhead(std::size_t i) const {
  const auto& list = m_changedTaken;
  const std::size_t n = list.size();
  if (i + 12 < n && list[i + 12]) FetchLines(list[i + 12], 4);
  if (i + 8 < n && list[i + 8]) {
    FetchLines(list[i + 8]->m_components.data(), 1);
    FetchLines(list[i + 8]->m_transform, 4);
  }
  if (i + 4 < n && list[i + 4])
    for (const auto& c : list[i + 4]->m_components) FetchLines(c.get(), 2);
}

void World::CompactHookLists() {
  if (m_iterating) return;
  for (std::size_t h = 0; h < m_hookLists.size(); ++h) {
    HookList& list = m_hookLists[h];
    if (!list.holes) continue;
    std::size_t w = 0;
    for (Component* c : list.items) {
      if (!c) continue;
      c->m_slots[h] = static_cast<int>(w);
      list.items[w++] = c;
    }
    list.items.resize(w);
    list.holes = false;
  }
}

void World::SetApplicationPaused(bool paused) {
  if (m_paused == paused) return;
  m_paused = paused;
  ForEachListed(Hook::ApplicationPause, "OnApplicationPause", [&](Component* c) { c->OnApplicationPause(paused); });
  CompactHookLists();
}

// ---- frame ---------------------------------------------------------------------------------

void World::Frame() {
  const double now = m_clock->BeginFrame();
  const double raw = std::max(0.0, now - m_lastNow);
  m_lastNow = now;
  m_time.frameCount++;
  m_time.unscaledDeltaTime = static_cast<float>(raw);
  m_time.unscaledTime += raw;
  const double capped = std::min(raw, static_cast<double>(m_time.maximumDeltaTime));
  const double scaled = capped * m_time.timeScale;
  m_time.deltaTime = static_cast<float>(scaled);
  m_time.time += scaled;

  ForEachSystem([&](WorldSystem& s) { s.BeginFrame(*this); });
  RunPendingStarts();

  // Fixed steps, as many as the scaled time allows.
  m_phase = FramePhase::Fixed;
  m_fixedAccumulator += scaled;
  const double step = m_time.fixedDeltaTime > 0.0f ? m_time.fixedDeltaTime : 0.02;
  while (m_fixedAccumulator + kTimeEpsilon >= step) {
    m_fixedAccumulator -= step;
    m_time.fixedTime += step;
    ++m_fixedSteps;
    m_time.inFixedStep = true;
    ForEachListed(Hook::FixedUpdate, "FixedUpdate", [](Component* c) { c->FixedUpdate(); });
    ForEachSystem([&](WorldSystem& s) { s.PhysicsStep(*this, static_cast<float>(step)); });
    m_time.inFixedStep = false;
    m_sequences.ResumeFixedStep();
    RunPendingStarts();
  }
  if (m_fixedAccumulator < 0.0) m_fixedAccumulator = 0.0;

  m_phase = FramePhase::Update;
  ForEachListed(Hook::Update, "Update", [](Component* c) { c->Update(); });
  m_phase = FramePhase::Sequences;
  m_sequences.ResumeFrame();
  m_phase = FramePhase::Late;
  ForEachListed(Hook::LateUpdate, "LateUpdate", [](Component* c) { c->LateUpdate(); });
  m_phase = FramePhase::Render;
  ForEachSystem([&](WorldSystem& s) { s.Render(*this); });
  m_phase = FramePhase::EndOfFrame;
  m_sequences.ResumeEndOfFrame();
  ForEachSystem([&](WorldSystem& s) { s.EndFrame(*this); });
  ProcessPendingDestroys();
  m_phase = FramePhase::Idle;
  CompactHookLists();
  ClearGraveyard();
}

void World::ProcessPendingDestroys() {
  // Later ones move to the front in place, so waiting destroys cost no storage per frame.
  std::size_t kept = 0;
  for (std::size_t i = 0; i < m_pendingDestroy.size(); ++i) {
    PendingDestroy p = m_pendingDestroy[i];  // the list may grow while destroying
    auto target = p.target.lock();
    if (!target || target->destroyed()) continue;
    if (p.at > m_time.time + kTimeEpsilon) {
      m_pendingDestroy[kept++] = std::move(p);
      continue;
    }
    DestroyImmediate(target.get());
  }
  m_pendingDestroy.erase(m_pendingDestroy.begin() + static_cast<std::ptrdiff_t>(kept), m_pendingDestroy.end());
}

void World::ClearGraveyard() {
  // Freed objects may free others (their trees): swap first so nothing is added while clearing.
  while (!m_graveyard.empty()) {
    auto dead = std::move(m_graveyard);
    m_graveyard.clear();
    dead.clear();
  }
}

// ---- scenes ----------------------------------------------------------------------------------

bool World::LoadScene(const Template& scene) {
  std::vector<Node*> doomed;
  for (const auto& r : m_roots)
    if (!r->m_dontDestroyOnLoad) doomed.push_back(r.get());
  for (Node* n : doomed) DestroyNodeNow(n);
  m_sceneName = scene.path();
  return InstantiateScene(scene, *this);
}

bool World::LoadScene(std::string_view resourcePath) {
  auto scene = resources::Load<Template>(resourcePath);
  if (!scene) {
    log::Error("scene '" + std::string(resourcePath) + "' not found");
    return false;
  }
  return LoadScene(*scene);
}

void World::InsertSystem(std::unique_ptr<WorldSystem> system) {
  const SystemOrder order = system->order();
  auto at = std::find_if(m_systems.begin(), m_systems.end(), [&](const auto& s) { return s->order() > order; });
  m_systems.insert(at, std::move(system));
}

}  // namespace engine
