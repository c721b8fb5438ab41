/*
 * Gives screens their default load step, the delayed deletion that a navigator asks for by setting
 * a mark, and the wrappers that run a view callback and then its completion.
 */
#include "Common/ViewController.h"

#include "Common/ViewControllerNav.h"
#include "UtilityShared/GameDebug.h"
#include "engine/core/Guarded.h"
#include "engine/core/ReflectionJson.h"
#include "engine/core/World.h"

ENGINE_REGISTER_COMPONENT(ViewController) {
  ENGINE_FIELD(m_ViewId);
  ENGINE_FIELD(deletePreView);
  ENGINE_FIELD(deleteDelayTime);
}

void ViewController::WillLoadView(LoadCompletion completion) {
  if (completion) completion(this);
}

void ViewController::Update() {
  engine::Component::Update();
  if (!m_ToDelete) return;
  timer += engine::Time::deltaTime();
  // The delay must be exceeded, not just reached: with 0.4 and frames of 0.25 s, the second frame
  // deletes at 0.5.
  if (timer <= deleteDelayTime) return;
  timer = 0.0f;
  GameDebug::Log(node()->name() + " OnDelete");
  // Cleared before the call, so one mark leads to one OnViewDelete from here.
  m_ToDelete = false;
  OnViewDelete();
}

ViewControllerNav* ViewController::parentNav() const {
  // Ancestors only: a screen that owns a navigator of its own is not its own parent.
  engine::Node* parent = node() ? node()->parent() : nullptr;
  return parent ? parent->GetComponentInParent<ViewControllerNav>() : nullptr;
}

void ViewController::RemoveFromNav() {
  if (ViewControllerNav* nav = parentNav()) nav->Remove(this);
}

void ViewController::OnDidLoadView(Action completion) {
  // A mark withdrawn halfway leaves the timer partly run; zeroing it gives the next deletion its
  // full delay.
  timer = 0.0f;
  engine::Guarded(this, "DidLoadView", [this] { DidLoadView(); });
  if (completion) completion();
}

void ViewController::OnDidHideView(Action completion) {
  engine::Guarded(this, "DidHideView", [this] { DidHideView(); });
  if (completion) completion();
}
