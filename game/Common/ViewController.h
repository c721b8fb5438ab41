#pragma once
// Base of every screen. A navigator creates it, runs it through the view callbacks and marks it
// for deletion; deleting (OnViewDelete) is the screen's own business.
#include "engine/core/Component.h"
#include "engine/core/Reflection.h"

#include <functional>
#include <string>

class ViewControllerNav;

class ViewController : public engine::Component {
  ENGINE_COMPONENT(ViewController, engine::Component)
 public:
  using Action = std::function<void()>;
  using LoadCompletion = std::function<void(ViewController*)>;

  std::string m_ViewId;
  bool deletePreView = true;
  float deleteDelayTime = 0.4f;
  float timer = 0.0f;

  const std::string& viewId() const { return m_ViewId; }
  void set_viewId(std::string value) { m_ViewId = std::move(value); }
  bool toDelete() const { return m_ToDelete; }
  void set_toDelete(bool value) { m_ToDelete = value; }

  // Must call `completion` once when ready; the base does so at once.
  virtual void WillLoadView(LoadCompletion completion);
  virtual void WillHideView() {}
  // Ready, with the transition's cover still up.
  virtual void DidLoadView() {}
  virtual void DidHideView() {}
  // The transition is over and the screen is visible.
  virtual void OnLoadedViewEnd() {}
  virtual void OnViewDelete() {}
  // Counts down a pending deletion.
  void Update() override;

  // The nearest navigator among the ancestors.
  ViewControllerNav* parentNav() const;
  void RemoveFromNav();
  void OnDidLoadView(Action completion);
  void OnDidHideView(Action completion);

 private:
  bool m_ToDelete = false;
};
