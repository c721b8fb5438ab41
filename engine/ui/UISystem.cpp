#include "engine/ui/UISystem.h"

#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/render/UICameraView.h"

#include <algorithm>
#include <tuple>

namespace engine {

namespace {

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
      if (g->ignoreParentGroups) {
        st.alpha = g->alpha;
        st.blocksRaycasts = g->blocksRaycasts;
      } else {
        st.alpha *= g->alpha;
        st.blocksRaycasts = st.blocksRaycasts && g->blocksRaycasts;
      }
    } else if (const auto* r = Node::As<GraphicRaycaster>(c.get()); r && canvasNode && !r->destroyed()) {
      st.raycaster = r->isActiveAndEnabled();
    }
  }
}

// Groups on the nodes above a root canvas reach into it too.
WalkState StateAbove(const Node* n) {
  std::vector<const Node*> chain;
  for (const Node* p = n->parent(); p; p = p->parent()) chain.push_back(p);
  WalkState st;
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) ApplyNode(*it, st, false);
  return st;
}

void Walk(Node* n, WalkState st, std::vector<UISystem::Batch>& out, std::size_t batch) {
  if (!n->activeInHierarchy()) return;
  Canvas* canvas = Canvas::EnabledOn(n);
  ApplyNode(n, st, canvas != nullptr);
  if (canvas && canvas != out[batch].canvas && canvas->overrideSorting) {
    const UISystem::Batch& parent = out[batch];
    out.push_back({canvas, parent.camera, parent.cameraDepth, canvas->sortingOrder, parent.screenFromWorld, parent.context, {}});
    batch = out.size() - 1;
  }
  for (const auto& c : n->components())
    if (auto* g = Node::As<Graphic>(c.get()); g && g->isActiveAndEnabled())
      out[batch].graphics.push_back({g, st.alpha, st.blocksRaycasts && st.raycaster});
  for (const auto& child : n->children()) Walk(child.get(), st, out, batch);
}

std::vector<int> HierarchyPath(const Node* n) {
  std::vector<int> path;
  for (; n; n = n->parent()) path.push_back(n->GetSiblingIndex());
  std::reverse(path.begin(), path.end());
  return path;
}

// Appends a mesh, continuing the last command when the texture is the same.
void Append(UIDrawList& dst, const UIDrawList& src) {
  const auto base = static_cast<std::uint32_t>(dst.vertices.size());
  const auto firstIndex = static_cast<std::uint32_t>(dst.indices.size());
  dst.vertices.insert(dst.vertices.end(), src.vertices.begin(), src.vertices.end());
  for (std::uint32_t i : src.indices) dst.indices.push_back(base + i);
  for (const UIDrawCommand& cmd : src.commands) {
    const std::uint32_t first = firstIndex + cmd.firstIndex;
    if (!dst.commands.empty() && dst.commands.back().texture == cmd.texture &&
        dst.commands.back().firstIndex + dst.commands.back().indexCount == first)
      dst.commands.back().indexCount += cmd.indexCount;
    else
      dst.commands.push_back({cmd.texture, first, cmd.indexCount});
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

void UISystem::Render(World&) { RebuildLists(); }

void UISystem::CollectDrawLists(std::vector<const UIDrawList*>& out) {
  if (m_builtFrame != m_world->time().frameCount) RebuildLists();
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

std::vector<UISystem::Batch> UISystem::CollectBatches() {
  std::erase_if(m_canvases, [](const Ref<Canvas>& c) { return !c; });
  std::vector<std::pair<std::vector<int>, Canvas*>> roots;
  for (const Ref<Canvas>& ref : m_canvases) {
    Canvas* c = ref.get();
    if (!c->isActiveAndEnabled() || !c->isRootCanvas() || !c->node()->rectTransform()) continue;
    roots.emplace_back(HierarchyPath(c->node()), c);
  }
  std::sort(roots.begin(), roots.end());

  std::vector<Batch> batches;
  for (const auto& [path, canvas] : roots) {
    canvas->UpdateRoot();
    Batch b;
    b.canvas = canvas;
    b.camera = canvas->drawCamera();
    if (const auto* view = b.camera ? b.camera->GetComponent<UICameraView>() : nullptr) b.cameraDepth = view->drawDepth();
    b.sortingOrder = canvas->sortingOrder;
    b.screenFromWorld = canvas->screenFromWorld();
    b.context = {canvas->scaleFactor(), canvas->referencePixelsPerUnit};
    batches.push_back(std::move(b));
    Walk(canvas->node(), StateAbove(canvas->node()), batches, batches.size() - 1);
  }
  std::stable_sort(batches.begin(), batches.end(), [](const Batch& a, const Batch& b) {
    auto key = [](const Batch& x) { return std::make_tuple(x.camera == nullptr, x.camera ? x.cameraDepth : 0.0f, x.sortingOrder); };
    return key(a) < key(b);
  });
  return batches;
}

void UISystem::RebuildLists() {
  m_builtFrame = m_world->time().frameCount;
  std::vector<Batch> batches = CollectBatches();
  std::vector<std::unique_ptr<BuiltList>> next;
  next.reserve(batches.size());
  for (const Batch& b : batches) {
    const std::uint64_t id = b.canvas->instanceId();
    auto it = std::find_if(m_lists.begin(), m_lists.end(), [&](const auto& l) { return l && l->canvasId == id; });
    std::unique_ptr<BuiltList> built = it != m_lists.end() ? std::move(*it) : std::make_unique<BuiltList>();
    built->canvasId = id;
    std::vector<std::uint64_t>& versions = built->meshVersions;
    bool changed = versions.size() != b.graphics.size();
    versions.resize(b.graphics.size());
    for (std::size_t i = 0; i < b.graphics.size(); ++i) {
      const GraphicEntry& e = b.graphics[i];
      const std::uint64_t v =
          e.graphic->UpdateMesh(b.screenFromWorld * e.graphic->transform()->localToWorldMatrix(), e.alpha, b.context);
      changed = changed || v != versions[i];
      versions[i] = v;
    }
    if (changed) {
      built->list.Clear();
      for (const GraphicEntry& e : b.graphics) Append(built->list, e.graphic->mesh());
      ++m_listRebuilds;
    }
    built->list.camera = b.camera;
    built->list.sortingOrder = b.sortingOrder;
    next.push_back(std::move(built));
  }
  m_lists = std::move(next);
}

}  // namespace engine
