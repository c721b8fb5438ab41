#include "engine/ui/EventSystem.h"

#include "engine/core/Guarded.h"
#include "engine/core/ReflectionJson.h"
#include "engine/core/World.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ScreenMapping.h"
#include "engine/ui/UISystem.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(EventSystem) { f("pixelDragThreshold", &EventSystem::pixelDragThreshold); }

namespace {

// Measured from press to press, not from release to press.
constexpr double kMultiClickSeconds = 0.3;

template <class H>
bool HasHandler(const Node* n) {
  for (const auto& c : n->components())
    if (c->isActiveAndEnabled() && dynamic_cast<H*>(c.get())) return true;
  return false;
}

// The search begins at the start node itself and returns null for a null start.
template <class H>
Node* FindHandler(Node* start) {
  for (Node* n = start; n; n = n->parent())
    if (HasHandler<H>(n)) return n;
  return nullptr;
}

// A pointer hook with the name its failures are reported under.
template <class H>
struct Hook {
  void (H::*method)(PointerEventData&);
  const char* name;
};
constexpr Hook<IPointerEnterHandler> kEnter{&IPointerEnterHandler::OnPointerEnter, "OnPointerEnter"};
constexpr Hook<IPointerExitHandler> kExit{&IPointerExitHandler::OnPointerExit, "OnPointerExit"};
constexpr Hook<IPointerDownHandler> kDown{&IPointerDownHandler::OnPointerDown, "OnPointerDown"};
constexpr Hook<IPointerUpHandler> kUp{&IPointerUpHandler::OnPointerUp, "OnPointerUp"};
constexpr Hook<IPointerClickHandler> kClick{&IPointerClickHandler::OnPointerClick, "OnPointerClick"};
constexpr Hook<IBeginDragHandler> kBeginDrag{&IBeginDragHandler::OnBeginDrag, "OnBeginDrag"};
constexpr Hook<IDragHandler> kDrag{&IDragHandler::OnDrag, "OnDrag"};
constexpr Hook<IEndDragHandler> kEndDrag{&IEndDragHandler::OnEndDrag, "OnEndDrag"};

// Every enabled handler on the node; handlers may change the tree, so targets are taken first and
// checked again before each call. A throwing handler is reported and the others still run.
template <class H>
void Execute(Node* node, PointerEventData& d, const Hook<H>& hook) {
  if (!node) return;
  std::vector<Ref<Component>> targets;
  for (const auto& c : node->components())
    if (c->isActiveAndEnabled() && dynamic_cast<H*>(c.get())) targets.emplace_back(c.get());
  for (const Ref<Component>& t : targets) {
    Component* c = t.get();
    if (!c || !c->isActiveAndEnabled()) continue;
    // The cast cannot fail here, because a component entered the list only after passing the same
    // cast.
    Guarded(c, hook.name, [&] { (dynamic_cast<H*>(c)->*hook.method)(d); });
  }
}

}  // namespace

EventSystem* EventSystem::current() {
  World* w = World::currentOrNull();
  UISystem* ui = w ? w->GetSystem<UISystem>() : nullptr;
  return ui ? ui->currentEventSystem() : nullptr;
}

void EventSystem::OnEnable() { UISystem::Of(world()).Register(this); }

void EventSystem::OnDisable() {
  // Forgets presses and hovers without sending up, end-drag or exit calls. An event still being
  // delivered keeps its own pointer state alive.
  m_pointers.clear();
  // The UI system is looked up and tested here, since it may no longer exist when the component is
  // disabled.
  if (auto* ui = world().GetSystem<UISystem>()) ui->Unregister(this);
}

bool EventSystem::IsPointerOverGameObject(int pointerId) const {
  auto it = m_pointers.find(pointerId);
  return it != m_pointers.end() && it->second->data.pointerEnter;
}

const PointerEventData* EventSystem::pointer(int pointerId) const {
  auto it = m_pointers.find(pointerId);
  return it == m_pointers.end() ? nullptr : &it->second->data;
}

std::vector<RaycastResult> EventSystem::RaycastAll(const Vector2& screenPosition) const {
  std::vector<RaycastResult> out;
  RaycastAll(screenPosition, out);
  return out;
}

void EventSystem::RaycastAll(const Vector2& screenPosition, std::vector<RaycastResult>& out) const {
  out.clear();
  const std::span<const UISystem::Batch> batches = UISystem::Of(world()).CollectBatches();
  for (auto b = batches.rbegin(); b != batches.rend(); ++b)
    for (int i = static_cast<int>(b->graphics.size()) - 1; i >= 0; --i) {
      const UISystem::GraphicEntry& e = b->graphics[static_cast<std::size_t>(i)];
      Graphic* g = e.graphic;
      RectTransform* rt = g->rectTransform();
      if (!e.raycastable || !g->raycastTarget() || !rt) continue;
      if (!RectContainsScreenPoint(*rt, b->screenFromWorld, screenPosition)) continue;
      out.push_back({g->node(), g, b->sortingOrder, i, screenPosition});
    }
}

void EventSystem::Process(const std::vector<InputEvent>& events) {
  using T = InputEvent::Type;
  for (const InputEvent& e : events) {
    if (!isActiveAndEnabled()) return;  // a handler turned us off
    switch (e.type) {
      case T::PointerDown: Press(e.pointerId, e.position); break;
      case T::PointerMove: Move(e.pointerId, e.position); break;
      case T::PointerUp: Release(e.pointerId, e.position, false); break;
      case T::PointerCancel: Release(e.pointerId, e.position, true); break;
      default: break;
    }
  }
}

Node* EventSystem::Track(PointerEventData& d, const Vector2& position) {
  d.delta = position - d.position;
  d.position = position;
  RaycastAll(position, m_hits);
  d.pointerCurrentRaycast = m_hits.empty() ? RaycastResult{} : m_hits.front();
  return d.pointerCurrentRaycast.node.get();
}

// Sends exits from the old node upward and enters from the new node upward, stopping at their
// nearest common ancestor. If A and B are both children of Panel, moving from A to B exits A and
// enters B, while Panel and its ancestors hear nothing. When either side is null there is no
// common ancestor, so the other chain runs to the root.
void EventSystem::UpdateHover(PointerEventData& d, Node* entered) {
  Node* left = d.pointerEnter.get();
  if (left == entered) return;
  Node* common = nullptr;
  if (left && entered)
    for (Node* a = left; a && !common; a = a->parent())
      if (entered->IsChildOf(a)) common = a;
  // Both chains are gathered before any handler runs, because a handler may reparent or destroy
  // nodes while they are being notified.
  std::vector<Ref<Node>> exits, enters;
  for (Node* n = left; n && n != common; n = n->parent()) exits.emplace_back(n);
  for (Node* n = entered; n && n != common; n = n->parent()) enters.emplace_back(n);
  for (const Ref<Node>& n : exits) Execute(n.get(), d, kExit);
  // Set between the two loops, so exit handlers still see the old node and enter handlers see the
  // new one.
  d.pointerEnter = entered;
  for (const Ref<Node>& n : enters) Execute(n.get(), d, kEnter);
}

void EventSystem::Press(int id, const Vector2& position) {
  if (auto it = m_pointers.find(id); it != m_pointers.end() && it->second->held)
    Release(id, it->second->data.position, true);  // a down without its up: end the old press first
  std::shared_ptr<Pointer>& slot = m_pointers[id];
  if (!slot) slot = std::make_shared<Pointer>();
  // A handler that disables this component clears the map, which would leave slot dangling; this
  // copy keeps the pointer alive until the function returns.
  const std::shared_ptr<Pointer> keep = slot;
  Pointer& p = *keep;
  PointerEventData& d = p.data;
  d.pointerId = id;
  // Held as a Ref because the hover handlers called next may destroy the node.
  const Ref<Node> hit = Track(d, position);
  UpdateHover(d, hit);

  // The press state is reset before the down handlers run, so a handler that clears
  // useDragThreshold or eligibleForClick has its choice kept for this press.
  p.held = true;
  d.eligibleForClick = true;
  // The distance from the pointer's previous position is not movement within this press.
  d.delta = Vector2(0.0f);
  d.dragging = false;
  d.useDragThreshold = true;
  d.pressPosition = position;
  d.pointerPressRaycast = d.pointerCurrentRaycast;

  Ref<Node> pressed = FindHandler<IPointerDownHandler>(hit);
  Execute(pressed, d, kDown);
  // A node that handles only clicks still takes the press, but gets no OnPointerDown.
  if (!pressed) pressed = FindHandler<IPointerClickHandler>(hit);
  const double now = world().time().unscaledTime;
  // Presses on the same node at 1.0, 1.2 and 1.6 seconds count 1, 2 and 1, since the last gap of
  // 0.4 is too long.
  if (pressed && p.lastPress == pressed && now - d.clickTime < kMultiClickSeconds)
    ++d.clickCount;
  else
    d.clickCount = 1;
  d.clickTime = now;
  d.pointerPress = pressed;
  d.rawPointerPress = hit;
  // Only IDragHandler is searched for, so a node that merely handles begin or end drag does not
  // become the drag target.
  d.pointerDrag = FindHandler<IDragHandler>(hit);
}

void EventSystem::Move(int id, const Vector2& position) {
  auto it = m_pointers.find(id);
  if (it == m_pointers.end()) {
    if (id >= 0) return;  // a finger that never went down
    it = m_pointers.emplace(id, std::make_shared<Pointer>()).first;
    it->second->data.pointerId = id;
    // Starting at the event's own position makes the first delta zero.
    it->second->data.position = position;
  }
  const std::shared_ptr<Pointer> keep = it->second;
  Pointer& p = *keep;
  PointerEventData& d = p.data;
  Node* hit = Track(d, position);
  UpdateHover(d, hit);
  if (!p.held || !d.pointerDrag) return;

  if (!d.dragging) {
    const Vector2 moved = d.position - d.pressPosition;
    const float threshold = static_cast<float>(pixelDragThreshold);
    // Squared lengths avoid a square root. With a threshold of 10, a move of (6, 8) gives 100
    // against 100, which is not less, so the drag starts at exactly 10 pixels.
    if (d.useDragThreshold && glm::dot(moved, moved) < threshold * threshold) return;
    Execute(d.pointerDrag.get(), d, kBeginDrag);
    d.dragging = true;
  }
  // For example, dragging a list by a button inside it sends the button its up here. Clearing
  // pointerPress then keeps Release from sending a second up or a click, and makes this step do
  // nothing on later moves.
  if (d.pointerPress.get() != d.pointerDrag.get()) {
    Execute(d.pointerPress.get(), d, kUp);
    d.eligibleForClick = false;
    d.pointerPress = nullptr;
    d.rawPointerPress = nullptr;
  }
  Execute(d.pointerDrag.get(), d, kDrag);
}

void EventSystem::Release(int id, const Vector2& position, bool cancel) {
  auto it = m_pointers.find(id);
  // An up for an unknown pointer, or for one that is not pressed, is ignored.
  if (it == m_pointers.end() || !it->second->held) return;
  const std::shared_ptr<Pointer> keep = it->second;
  Pointer& p = *keep;
  PointerEventData& d = p.data;
  const Ref<Node> hit = Track(d, position);
  // Cleared before the up, click and end-drag handlers run, so a nested release of this pointer
  // returns at the check above.
  p.held = false;

  Execute(d.pointerPress.get(), d, kUp);
  // The handler is searched for upward from the hit, so releasing over a button's label still
  // clicks the button.
  if (!cancel && d.eligibleForClick && d.pointerPress && d.pointerPress.get() == FindHandler<IPointerClickHandler>(hit))
    Execute(d.pointerPress.get(), d, kClick);
  if (d.dragging) Execute(d.pointerDrag.get(), d, kEndDrag);

  // Press compares against this for multi-clicks. It is null when a drag on another node took over
  // the press, so the next press counts from 1.
  p.lastPress = d.pointerPress;
  d.eligibleForClick = false;
  d.pointerPress = nullptr;
  d.rawPointerPress = nullptr;
  d.pointerDrag = nullptr;
  d.dragging = false;
  UpdateHover(d, id < 0 ? hit : nullptr);
}

}  // namespace engine
