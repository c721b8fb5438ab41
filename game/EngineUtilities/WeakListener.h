#pragma once
// A listener interface implemented by a component, held weakly: it reads null once the component
// is destroyed. A listener that is not a component cannot be held so; setting one is reported.
#include "UtilityShared/GameDebug.h"
#include "engine/core/Component.h"

#include <string_view>

template <class I>
class WeakListener {
 public:
  I* get() const { return dynamic_cast<I*>(m_Component.get()); }
  explicit operator bool() const { return get() != nullptr; }

  // `owner` names the holder in the error line.
  void set(I* listener, std::string_view owner) {
    auto* component = dynamic_cast<engine::Component*>(listener);
    if (listener && !component) GameDebug::LogError(std::string(owner) + ": the listener must be a component");
    m_Component = component;
  }

 private:
  engine::Ref<engine::Component> m_Component;
};
