/*
 * Keeps every screen it has created in m_Displays and the open ones in m_Stack, the last being on
 * top. Load finds or creates a screen and sends it through a chain of callbacks: cover, loading
 * animation alongside WillLoadView, DidLoadView, uncover, OnLoadedViewEnd. GoBackToPreDC pops the
 * top, hides and deletes it, and may load the one below again. animEnd and loadDCEnd belong to the
 * navigator, not to a single load, and join the two parallel steps. Later steps hold references
 * and check them, since a screen can die between any two.
 */
#include "Common/ViewControllerNav.h"

#include "EngineUtilities/ComponentExt.h"

#include "EngineUtilities/DoActionDelay.h"
#include "engine/base/Log.h"
#include "engine/core/Guarded.h"
#include "engine/core/ReflectionJson.h"
#include "engine/core/World.h"

#include <algorithm>

ENGINE_REGISTER_COMPONENT(ViewControllerNav) { ENGINE_FIELD(UIChangeAnimation); }

namespace {

using engine::Ref;

void PlatformLog(const std::string& text) { engine::log::Write(engine::LogLevel::Info, text); }

// The asynchronous steps go on only while the navigator lives; the screens they name may be gone.
template <class F>
auto WhileAlive(ViewControllerNav* nav, F step) {
  // Takes and drops any arguments, so one step fits callbacks of different signatures.
  return [self = Ref<ViewControllerNav>(nav), step = std::move(step)](auto&&...) {
    if (ViewControllerNav* n = self.get()) step(n);
  };
}

}  // namespace

DoActionDelay* ViewControllerNav::DelayRunner() {
  if (!_mDoActionDelay) {
    _mDoActionDelay = GetOrAddComponent<::DoActionDelay>(node());
  }
  return _mDoActionDelay.get();
}

// A screen is identified by its type and displayId together, so one type under two ids gives two
// screens. Loading an id again reuses its living screen. Returns null if the type is not a
// ViewController.
ViewController* ViewControllerNav::Load(const engine::ComponentType& type, std::string displayId, bool showAnim,
                                        InitCallback<ViewController> onInit, bool deletePreUI) {
  if (displayId.empty()) displayId = type.name();
  PlatformLog("toload  displayId:" + displayId);
  m_PlayAnim[displayId] = showAnim;
  // Read before the stack changes; afterwards the top would be the screen being loaded.
  ViewController* previous = GetPeek();
  ViewController* controller = Find(type, &displayId);
  if (!controller) {
    controller = Create(type, displayId);
    if (!controller) return nullptr;
  } else if (std::any_of(m_Stack.begin(), m_Stack.end(), [&](const auto& c) { return c.get() == controller; })) {
    MoveToTop(controller);
  } else {
    // Created earlier but since popped or removed from the stack: it is opened again without a new
    // node.
    m_Stack.emplace_back(controller);
  }
  controller->deletePreView = deletePreUI;
  // Runs before the transition starts, so whatever it sets on the screen is there when
  // WillLoadView is called.
  if (onInit) engine::Guarded(this, "the init callback of " + displayId, [&] { onInit(controller); });
  OnDCToActive(controller, previous);
  return controller;
}

// The type must match exactly; a derived screen type is not found under its base. A null displayId
// accepts the first living screen of the type.
ViewController* ViewControllerNav::Find(const engine::ComponentType& type, const std::string* displayId) const {
  for (const auto& ref : m_Displays) {
    ViewController* c = ref.get();
    if (c && &c->type() == &type && (!displayId || c->viewId() == *displayId)) return c;
  }
  return nullptr;
}

ViewController* ViewControllerNav::Create(const engine::ComponentType& type, const std::string& displayId) {
  engine::Node* child = world().CreateUINode(type.name(), node());
  auto* controller = dynamic_cast<ViewController*>(child->AddComponent(type));
  if (!controller) {
    // The component is not a screen, so the node made for it goes too, and neither list has been
    // touched yet.
    world().DestroyImmediate(child);
    return nullptr;
  }
  controller->set_viewId(displayId);
  m_Displays.emplace_back(controller);
  m_Stack.emplace_back(controller);
  return controller;
}

bool ViewControllerNav::PlaysAnim(const ViewController* controller) const {
  if (!UIChangeAnimation || !controller) return false;
  auto it = m_PlayAnim.find(controller->viewId());
  return it != m_PlayAnim.end() && it->second;
}

ViewController* ViewControllerNav::GetPeek() const {
  for (auto it = m_Stack.rbegin(); it != m_Stack.rend(); ++it)
    if (ViewController* c = it->get()) return c;
  return nullptr;
}

ViewController* ViewControllerNav::Pop() {
  // Screens destroyed behind the navigator's back are dropped on the way.
  while (!m_Stack.empty()) {
    ViewController* c = m_Stack.back().get();
    m_Stack.pop_back();
    if (c) return c;
  }
  return nullptr;
}

// Takes the screen off the stack only. It stays in m_Displays, so a later Load can still find it.
void ViewControllerNav::Remove(ViewController* controller) {
  auto it = std::find_if(m_Stack.begin(), m_Stack.end(), [&](const auto& c) { return c.get() == controller; });
  if (it != m_Stack.end()) m_Stack.erase(it);
}

void ViewControllerNav::MoveToTop(ViewController* controller) {
  auto it = std::find_if(m_Stack.begin(), m_Stack.end(), [&](const auto& c) { return c.get() == controller; });
  if (it == m_Stack.end()) return;
  // Shifts the screens above down by one and keeps their order: moving A in [A, B, C] gives [B, C,
  // A].
  std::rotate(it, it + 1, m_Stack.end());
}

// 0 is returned both for the bottom screen and for one that is not on the stack.
int ViewControllerNav::GetIndex(ViewController* controller) const {
  auto it = std::find_if(m_Stack.begin(), m_Stack.end(), [&](const auto& c) { return c.get() == controller; });
  return it == m_Stack.end() ? 0 : static_cast<int>(it - m_Stack.begin());
}

void ViewControllerNav::OnDCToActive(ViewController* controller, ViewController* previous) {
  // The screen is wanted again while its deletion is pending. The deletion is carried out now and
  // the mark cleared, so Update does not delete it in the middle of the new load.
  if (controller->toDelete()) {
    engine::Guarded(controller, "OnViewDelete", [&] { controller->OnViewDelete(); });
    controller->set_toDelete(false);
  }
  auto next = WhileAlive(this, [c = Ref<ViewController>(controller), p = Ref<ViewController>(previous)](
                                   ViewControllerNav* nav) { nav->OnShowAnimEnd(c.get(), p.get()); });
  if (PlaysAnim(controller)) {
    // A cover that fails to start must not also end later: the step runs once either way.
    auto once = std::make_shared<bool>(false);
    // The step is copied when it is handed over, so the flag sits behind a shared pointer; a plain
    // bool would be separate in each copy.
    auto step = [once, next] {
      if (*once) return;
      *once = true;
      next();
    };
    if (!engine::Guarded(this, "the transition's cover",
                         [&] { UIChangeAnimation->PlayShowAnimation(controller, step); }))
      step();
    return;
  }
  DelayRunner()->DelayDoAction(0.01f, next);
}

// Starts the part where two things must finish, the loading animation and the screen's own
// loading. Each sets its flag and goes on only if the other's is already set, so whichever ends
// last calls DidLoadDisplay. If loading ends first, loadDCEnd is true and animEnd false, and the
// animation's end continues the chain.
void ViewControllerNav::OnShowAnimEnd(ViewController* controller, ViewController* previous) {
  if (!controller) return;
  loadDCEnd = false;
  auto it = m_PlayAnim.find(controller->viewId());
  const bool animFlag = it == m_PlayAnim.end() || it->second;
  if (animFlag && UIChangeAnimation) {
    // Reset before the animation is started, since it could report its end at once and that must
    // not be overwritten.
    animEnd = false;
    Ref<ViewController> c(controller), p(previous);
    UIChangeAnimation->PlayInLoadingAnimation(
        WhileAlive(this, [c, p](ViewControllerNav* nav) { nav->OnPlayLoadingAnimEnd(c.get(), p.get()); }));
    DelayRunner()->DelayDoAction(
        0.01f, WhileAlive(this, [c, p](ViewControllerNav* nav) { nav->WillLoadDC(c.get(), p.get()); }));
    return;
  }
  // With no animation to wait for, the end of loading alone is enough to go on.
  animEnd = true;
  WillLoadDC(controller, previous);
}

void ViewControllerNav::WillLoadDC(ViewController* controller, ViewController* previous) {
  if (!controller) return;
  // previous is only marked here; its own Update deletes it after its delay. It keeps its place on
  // the stack, so GoBackToPreDC can come back to it.
  if (controller->deletePreView && previous) {
    engine::Guarded(previous, "WillHideView", [&] { previous->WillHideView(); });
    if (OnDisplayClose) engine::Guarded(this, "OnDisplayClose", [&] { OnDisplayClose(previous); });
    previous->set_toDelete(true);
  }
  PlatformLog("pwillLoadDisplay :" + controller->node()->name());
  Ref<ViewController> c(controller), p(previous);
  auto done = WhileAlive(this, [c, p](ViewControllerNav* nav) { nav->OnDCWillLoadDisplayEnd(c.get(), p.get()); });
  // The chain waits here until the screen calls done. If WillLoadView fails, done is called for
  // it, so a broken screen does not hold up the transition.
  if (!engine::Guarded(controller, "WillLoadView", [&] { controller->WillLoadView(done); })) done();
}

void ViewControllerNav::OnPlayLoadingAnimEnd(ViewController* controller, ViewController* previous) {
  animEnd = true;
  if (loadDCEnd) DidLoadDisplay(controller, previous);
}

void ViewControllerNav::OnDCWillLoadDisplayEnd(ViewController* controller, ViewController* previous) {
  loadDCEnd = true;
  if (animEnd) DidLoadDisplay(controller, previous);
}

void ViewControllerNav::DidLoadDisplay(ViewController* controller, ViewController* /*previous*/) {
  if (!controller) return;
  auto done = WhileAlive(
      this, [c = Ref<ViewController>(controller)](ViewControllerNav* nav) { nav->OnDidLoadDisplayEnd(c.get()); });
  if (!engine::Guarded(controller, "OnDidLoadView", [&] { controller->OnDidLoadView(done); })) done();
}

void ViewControllerNav::OnDidLoadDisplayEnd(ViewController* controller) {
  if (PlaysAnim(controller)) {
    auto done = WhileAlive(
        this, [c = Ref<ViewController>(controller)](ViewControllerNav* nav) { nav->OnLoadDCHideAnimEnd(c.get()); });
    // If the uncover cannot start, the chain ends at once and the screen still gets
    // OnLoadedViewEnd.
    if (!engine::Guarded(this, "the transition's uncover", [&] { UIChangeAnimation->PlayHideAnimation(done); })) done();
    return;
  }
  OnLoadDCHideAnimEnd(controller);
}

void ViewControllerNav::OnLoadDCHideAnimEnd(ViewController* controller) {
  if (controller) engine::Guarded(controller, "OnLoadedViewEnd", [&] { controller->OnLoadedViewEnd(); });
}

void ViewControllerNav::GoBackToPreDC() {
  ViewController* top = Pop();
  if (!top) return;
  const bool hidden = engine::Guarded(top, "WillHideView", [&] {
    top->WillHideView();
    if (OnDisplayClose) OnDisplayClose(top);
  });
  // The mark lets Update delete the screen if the uncover outlasts deleteDelayTime. It is not set
  // when a hide callback failed, but OnGoBackHideAnimEnd does not depend on it.
  if (hidden) top->set_toDelete(true);
  OnDCToDisActive(top, GetPeek());
}

void ViewControllerNav::OnDCToDisActive(ViewController* controller, ViewController* newTop) {
  PlatformLog("GoBackToPreDC OnDCToDisActive:" + controller->node()->name());
  Ref<ViewController> c(controller), top(newTop);
  controller->OnDidHideView(WhileAlive(this, [c, top](ViewControllerNav* nav) {
    auto deleted = WhileAlive(nav, [c](ViewControllerNav* n) { n->OnGoBackHideAnimEnd(c.get()); });
    if (!nav->PlaysAnim(c.get()) ||
        !engine::Guarded(nav, "the transition's uncover", [&] { nav->UIChangeAnimation->PlayHideAnimation(deleted); }))
      deleted();
    // deletePreView is the flag that made WillLoadDC hide the screen below, so only then does that
    // screen need loading again. This does not wait for the uncover to end.
    if (c && c->deletePreView && top) nav->JustActiveDC(top.get());
  }));
}

void ViewControllerNav::OnGoBackHideAnimEnd(ViewController* controller) {
  if (!controller) return;
  // Deleted here: the pending mark must not delete it a second time.
  controller->set_toDelete(false);
  engine::Guarded(controller, "OnViewDelete", [&] { controller->OnViewDelete(); });
}

// A shorter load for a screen that is already on the stack: no cover or loading animation, so the
// two flags are not used and DidLoadDisplay follows directly.
void ViewControllerNav::JustActiveDC(ViewController* controller) {
  auto done = WhileAlive(
      this, [c = Ref<ViewController>(controller)](ViewControllerNav* nav) { nav->DidLoadDisplay(c.get(), nullptr); });
  if (!engine::Guarded(controller, "WillLoadView", [&] { controller->WillLoadView(done); })) done();
}

// Closes every living screen, on the stack or not, without transitions or delays. Each callback is
// guarded separately, so one failure does not keep the others from running. The callbacks must not
// load a new screen, as Create would add to the list being walked.
void ViewControllerNav::ReleaseAll() {
  for (const auto& ref : m_Displays) {
    ViewController* c = ref.get();
    if (!c) continue;
    engine::Guarded(c, "WillHideView", [&] { c->WillHideView(); });
    if (OnDisplayClose) engine::Guarded(this, "OnDisplayClose", [&] { OnDisplayClose(c); });
    engine::Guarded(c, "DidHideView", [&] { c->OnDidHideView({}); });
    engine::Guarded(c, "OnViewDelete", [&] { c->OnViewDelete(); });
  }
  m_Stack.clear();
  if (UIChangeAnimation) world().Destroy(UIChangeAnimation->node());
}

// A transition node below this one is destroyed along with it, so only one placed elsewhere needs
// its own Destroy.
void ViewControllerNav::OnDestroy() {
  // The transition animation goes with its navigator, wherever it sits.
  if (UIChangeAnimation && !UIChangeAnimation->node()->IsChildOf(node())) world().Destroy(UIChangeAnimation->node());
  engine::Component::OnDestroy();
}
