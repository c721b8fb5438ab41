/*
 * Callers go through Show and Hide, which record the state and pass the callback on to the pure
 * virtual hooks of the subclass.
 */
#pragma once
// A show/hide switch with a state flag; subclasses supply the animation.
#include "engine/core/Component.h"
#include "engine/core/Reflection.h"

#include <functional>

class ShowHideObject : public engine::Component {
  ENGINE_COMPONENT(ShowHideObject, engine::Component)
 public:
  using Action = std::function<void()>;

  bool isShowing() const { return m_IsShowing; }
  // Changes the flag alone: neither _Show nor _Hide runs, so nothing is animated.
  void set_isShowing(bool value) { m_IsShowing = value; }
  float showAnimTime = 0.2f;
  float hideAnimTime = 0.2f;

  // onEnd may be empty, as Show and Hide default it to {}; test it before calling, since calling
  // an empty std::function throws.
  virtual void _Show(Action onEnd) = 0;
  virtual void Show(Action onEnd = {});
  virtual void Hide(Action onEnd = {});
  virtual void _Hide(Action onEnd) = 0;

 private:
  bool m_IsShowing = false;
};
