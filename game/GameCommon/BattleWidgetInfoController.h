#pragma once
// Widgets floating over the level, one live widget per id, kept in a widget cache.
#include "Common/WidgetCache.h"

#include "engine/core/Component.h"
#include "engine/core/Node.h"
#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"

#include <functional>
#include <string>

class BattleWidgetInfoController : public engine::Component {
  ENGINE_COMPONENT(BattleWidgetInfoController, engine::Component)
 public:
  // The widget of `id` (a copy of `pref` the first time) under `parent`, active, passed to `init`.
  template <class T>
  T* ShowObject(const std::string& id, const std::function<void(T*)>& init, engine::Node* pref,
                engine::Transform* parent) {
    bool newObj = false;
    T* widget = Cache()->GetCache<T>(pref, id, newObj);
    if (!widget) return nullptr;
    widget->node()->transform()->SetParent(parent, false);
    widget->node()->SetActive(true);
    if (init) init(widget);
    return widget;
  }
  // Destroys the live widget of `id` and forgets it.
  template <class T>
  void HideObject(const std::string& id) {
    auto& dict = Cache()->GetDict<T>();
    auto it = dict.find(id);
    if (it == dict.end()) return;
    if (it->second) it->second->world().Destroy(it->second.get());
    dict.erase(it);
  }

 protected:
  WidgetCache* Cache();

  engine::Ref<WidgetCache> m_WidgetCache;
};
