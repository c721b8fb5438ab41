/*
 * Both calls set the flag before they hand the callback to the subclass hook, so isShowing() gives
 * the new state while the animation is still running.
 */
#include "Common/ShowHideObject.h"

#include "engine/core/ReflectionJson.h"

ENGINE_REGISTER_COMPONENT(ShowHideObject) {
  f("showAnimTime", &ShowHideObject::showAnimTime);
  f("hideAnimTime", &ShowHideObject::hideAnimTime);
}

void ShowHideObject::Show(Action onEnd) {
  m_IsShowing = true;
  _Show(std::move(onEnd));
}

void ShowHideObject::Hide(Action onEnd) {
  m_IsShowing = false;
  _Hide(std::move(onEnd));
}
