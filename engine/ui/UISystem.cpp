/*
 * Connects canvases to the renderer and pointer input to the current event system. For drawing,
 * each active root canvas is updated and its tree walked, which gathers graphics into batches; the
 * batches are sorted back to front, and UpdateLists matches them to kept draw lists, rebuilding
 * those whose mesh versions differ. Batches and lists are reused between frames, so the batch
 * count, not the vector's size, says which batches are current.
 */
#include "engine/ui/UISystem.h"

#include "engine/core/StableSort.h"
#include "engine/input/Input.h"
#include "engine/render/UICameraView.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"

#include <algorithm>
#include <tuple>

namespace engine {

namespace {

// What a node inherits from above. Walk takes it by value, so a group on one child cannot affect
// that child's siblings.
struct WalkState {
  float alpha = 1.0f;
  bool blocksRaycasts = true;
  bool raycaster = false;
};

// Groups always count; a raycaster counts on a canvas node, where it decides for that canvas.
void ApplyNode(const Node* n, WalkState& st, bool canvasNode) {
  for (const auto& c : n->components()) {
    if (const auto* g = Node::As<CanvasGroup>(c.get())) {
      if (!g->isActiveAndEnabled()) continue;
      // Such a group replaces what was inherited: under a parent alpha of 0.5, a group of 0.5
      // gives 0.5 here but 0.25 in the other branch.
      if (g->ignoreParentGroups) {
        st.alpha = g->alpha;
        st.blocksRaycasts = g->blocksRaycasts;
      } else {
        st.alpha *= g->alpha;
        st.blocksRaycasts = st.blocksRaycasts && g->blocksRaycasts;
      }
    } else if (const auto* r = Node::As<GraphicRaycaster>(c.get()); r && canvasNode && !r->destroyed()) {
      // Assigned, not combined: a nested canvas can turn raycasting on or off for its subtree, and
      // one with no raycaster keeps the inherited value.
      st.raycaster = r->isActiveAndEnabled();
    }
  }
}

// Groups on the nodes above a root canvas reach into it too, the outermost first.
WalkState StateAbove(const Node* n) {
  const Node* parent = n->parent();
  if (!parent) return {};
  WalkState st = StateAbove(parent);
  ApplyNode(parent, st, false);
  return st;
}

// The next batch of a collection, in a kept one so that its graphics reuse their storage.
void AddBatch(std::vector<UISystem::Batch>& pool, std::size_t& used, UISystem::Batch head) {
  if (used == pool.size()) pool.emplace_back();
  UISystem::Batch& b = pool[used++];
  // The slot's old vector is moved out before the slot is overwritten, and clear() keeps its
  // capacity.
  head.graphics = std::move(b.graphics);
  head.graphics.clear();
  b = std::move(head);
}

void Walk(Node* n, WalkState st, std::vector<UISystem::Batch>& pool, std::size_t& used, std::size_t batch) {
  if (!n->activeInHierarchy()) return;
  Canvas* canvas = Canvas::EnabledOn(n);
  ApplyNode(n, st, canvas != nullptr);
  // The root canvas already has its batch from CollectBatches, so only a different canvas that
  // overrides sorting opens another.
  if (canvas && canvas != pool[batch].canvas && canvas->overrideSorting) {
    const UISystem::Batch& parent = pool[batch];
    UISystem::Batch head{
        canvas, parent.camera, parent.cameraDepth, canvas->sortingOrder, parent.screenFromWorld, parent.context, {}};
    // Batches are tracked by index because AddBatch may reallocate the pool. For the same reason
    // head is filled from parent before the call, and parent must not be used after it.
    batch = used;
    AddBatch(pool, used, std::move(head));
  }
  for (const auto& c : n->components())
    if (auto* g = Node::As<Graphic>(c.get()); g && g->isActiveAndEnabled())
      pool[batch].graphics.push_back({g, st.alpha, st.blocksRaycasts && st.raycaster});
  for (const auto& child : n->children()) Walk(child.get(), st, pool, used, batch);
}

// Whether a comes before b in a depth-first walk of the tree (an ancestor before its descendants).
bool HierarchyBefore(const Node* a, const Node* b) {
  auto depth = [](const Node* n) {
    int d = 0;
    for (; n->parent(); n = n->parent()) ++d;
    return d;
  };
  if (a == b) return false;
  int da = depth(a), db = depth(b);
  for (; da > db; --da)
    if ((a = a->parent()) == b) return false;
  for (; db > da; --db)
    if ((b = b->parent()) == a) return true;
  // Both nodes are now at the same depth and neither is above the other, so climbing together ends
  // at two siblings, or at two top nodes whose parents are both null.
  while (a->parent() != b->parent()) {
    a = a->parent();
    b = b->parent();
  }
  return a->GetSiblingIndex() < b->GetSiblingIndex();
}

// Appends a mesh, continuing the last command when the texture and the material are the same.
void Append(UIDrawList& dst, const UIDrawList& src) {
  // Indices in src count from its own first vertex. With 4 vertices already in dst, indices 0, 1,
  // 2 become 4, 5, 6.
  const auto base = static_cast<std::uint32_t>(dst.vertices.size());
  const auto firstIndex = static_cast<std::uint32_t>(dst.indices.size());
  dst.vertices.insert(dst.vertices.end(), src.vertices.begin(), src.vertices.end());
  for (std::uint32_t i : src.indices) dst.indices.push_back(base + i);
  for (const UIDrawCommand& cmd : src.commands) {
    const std::uint32_t first = firstIndex + cmd.firstIndex;
    const UIDrawCommand* last = dst.commands.empty() ? nullptr : &dst.commands.back();
    // Only adjacent index ranges can merge: a command covering indices 0 to 5 followed by one
    // starting at 6 with 6 more becomes one of 12.
    if (last && last->texture == cmd.texture && last->material == cmd.material &&
        last->firstIndex + last->indexCount == first)
      dst.commands.back().indexCount += cmd.indexCount;
    else
      dst.commands.push_back({cmd.texture, cmd.material, first, cmd.indexCount});
  }
}

}  // namespace

UISystem& UISystem::Of(World& world) {
  if (auto* s = world.GetSystem<UISystem>()) return *s;
  return *world.AddSystem(std::make_unique<UISystem>(world));
}

void UISystem::BeginFrame(World& world) {
  if (EventSystem* es = currentEventSystem()) es->Process(InputSystem::Of(world).frameEvents());
}

void UISystem::Render(World&) {
  for (const Ref<Canvas>& ref : m_canvases)
    if (Canvas* c = ref.get(); c && c->isActiveAndEnabled() && c->isRootCanvas()) c->UpdateRoot();
}

void UISystem::CollectDrawLists(std::vector<const UIDrawList*>& out) {
  UpdateLists();
  for (const auto& l : m_lists) out.push_back(&l->list);
}

void UISystem::Register(Canvas* canvas) {
  if (std::find(m_canvases.begin(), m_canvases.end(), Ref<Canvas>(canvas)) == m_canvases.end())
    m_canvases.emplace_back(canvas);
}

void UISystem::Unregister(Canvas* canvas) {
  std::erase_if(m_canvases, [&](const Ref<Canvas>& c) { return !c || c.get() == canvas; });
}

void UISystem::Register(EventSystem* eventSystem) {
  // Removing it first means that registering again moves it to the back, where currentEventSystem
  // starts looking.
  Unregister(eventSystem);
  m_eventSystems.emplace_back(eventSystem);
}

void UISystem::Unregister(EventSystem* eventSystem) {
  std::erase_if(m_eventSystems, [&](const Ref<EventSystem>& e) { return !e || e.get() == eventSystem; });
}

EventSystem* UISystem::currentEventSystem() const {
  for (auto it = m_eventSystems.rbegin(); it != m_eventSystems.rend(); ++it)
    if (EventSystem* e = it->get(); e && e->isActiveAndEnabled()) return e;
  return nullptr;
}

std::span<const UISystem::Batch> UISystem::CollectBatches() {
  // With dead references gone, the loop below can use each pointer without a null check.
  std::erase_if(m_canvases, [](const Ref<Canvas>& c) { return !c; });
  m_roots.clear();
  for (const Ref<Canvas>& ref : m_canvases) {
    Canvas* c = ref.get();
    if (c->isActiveAndEnabled() && c->isRootCanvas() && c->node()->rectTransform()) m_roots.push_back(c);
  }
  std::sort(m_roots.begin(), m_roots.end(), [](const Canvas* a, const Canvas* b) {
    // Two canvases on one node have no hierarchy order, so their addresses break the tie and the
    // comparison stays a strict ordering.
    return a->node() != b->node() ? HierarchyBefore(a->node(), b->node()) : a < b;
  });

  m_batchCount = 0;
  for (Canvas* canvas : m_roots) {
    // The root is updated before its camera, scale and screen matrix are read into the batch.
    canvas->UpdateRoot();
    Node* camera = canvas->drawCamera();
    const auto* view = camera ? camera->GetComponent<UICameraView>() : nullptr;
    const std::size_t batch = m_batchCount;
    AddBatch(m_batches, m_batchCount,
             {canvas,
              camera,
              view ? view->drawDepth() : 0.0f,
              canvas->sortingOrder,
              canvas->screenFromWorld(),
              {canvas->scaleFactor(), canvas->referencePixelsPerUnit},
              {}});
    Walk(canvas->node(), StateAbove(canvas->node()), m_batches, m_batchCount, batch);
  }
  // Batches past this point are left over from larger collections and are kept only for their
  // storage.
  const auto end = m_batches.begin() + static_cast<std::ptrdiff_t>(m_batchCount);
  StableSortInPlace(m_batches.begin(), end, [](const Batch& a, const Batch& b) {
    auto key = [](const Batch& x) {
      // False sorts before true, so camera canvases come first. Keys (false, 1, 5), (false, 2, 0),
      // (true, 0, -3) are in order: depth outranks sorting order, and overlays share a depth of 0.
      // The stable sort leaves equal keys in hierarchy order.
      return std::make_tuple(x.camera == nullptr, x.camera ? x.cameraDepth : 0.0f, x.sortingOrder);
    };
    return key(a) < key(b);
  });
  return {m_batches.data(), m_batchCount};
}

void UISystem::UpdateLists() {
  if (m_builtFrame == m_world->time().frameCount) return;
  m_builtFrame = m_world->time().frameCount;
  ++m_listUpdates;
  const std::span<const Batch> batches = CollectBatches();
  // The lists take the batches' order in place; a canvas keeps its list, and its storage.
  for (std::size_t i = 0; i < batches.size(); ++i) {
    const Batch& b = batches[i];
    const std::uint64_t id = b.canvas->instanceId();
    const auto slot = m_lists.begin() + static_cast<std::ptrdiff_t>(i);
    // Slots before i are settled, so the search starts at i. With lists A, B, C and batches C, A,
    // the first swap gives C, B, A and the second C, A, B; B is then erased after the loop. A new
    // list is inserted, which shifts the unmatched ones along and keeps them findable.
    if (auto it = std::find_if(slot, m_lists.end(), [&](const auto& l) { return l->canvasId == id; });
        it != m_lists.end())
      std::iter_swap(slot, it);
    else
      m_lists.insert(slot, std::make_unique<BuiltList>())->get()->canvasId = id;
    BuiltList& built = *m_lists[i];
    std::vector<std::uint64_t>& versions = built.meshVersions;
    bool changed = versions.size() != b.graphics.size();
    versions.resize(b.graphics.size());
    for (std::size_t g = 0; g < b.graphics.size(); ++g) {
      const GraphicEntry& e = b.graphics[g];
      const std::uint64_t v =
          e.graphic->UpdateMesh(b.screenFromWorld * e.graphic->transform()->localToWorldMatrix(), e.alpha, b.context);
      // UpdateMesh has its own statement above so that the short-circuit here cannot skip it once
      // a change is known; every graphic's mesh must be current before appending.
      changed = changed || v != versions[g];
      versions[g] = v;
    }
    if (changed) {
      built.list.Clear();
      // Graphics that draw nothing are skipped only here, so the stored versions still line up
      // with b.graphics.
      for (const GraphicEntry& e : b.graphics)
        if (e.graphic->drawsPixels()) Append(built.list, e.graphic->mesh());
      ++m_listRebuilds;
    }
    // These are set even without a rebuild, since camera and order can change while every mesh
    // stays the same.
    built.list.camera = b.camera;
    built.list.sortingOrder = b.sortingOrder;
  }
  m_lists.erase(m_lists.begin() + static_cast<std::ptrdiff_t>(batches.size()), m_lists.end());
}

}  // namespace engine
