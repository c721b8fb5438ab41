/*
 * Show and Hide record the wanted state in m_IsShowing first, then hand the callback on to _Show
 * or _Hide.
 */
#include "Common/ShowHideObject.h"

#include "engine/core/ReflectionJson.h"

ENGINE_REGISTER_COMPONENT(ShowHideObject) {
  ENGINE_FIELD(showAnimTime);
  ENGINE_FIELD(hideAnimTime);
}

void ShowHideObject::Show(Action onEnd) {
  m_IsShowing = true;
  _Show(std::move(onEnd));
}

void ShowHideObject::Hide(Action onEnd) {
  m_IsShowing = false;
  _Hide(std::move(onEnd));
}
