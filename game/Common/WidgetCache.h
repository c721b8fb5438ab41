#pragma once
// One live instance per type and key of reusable scene widgets; a destroyed entry is replaced on
// the next request.
#include "engine/core/Component.h"
#include "engine/core/Node.h"
#include "engine/core/Reflection.h"
#include "engine/core/Template.h"

#include <functional>
#include <map>
#include <string>
#include <type_traits>
#include <typeindex>

class WidgetCache : public engine::Component {
  ENGINE_COMPONENT(WidgetCache, engine::Component)
 public:
  using Factory = std::function<engine::Node*()>;

  // The cached object's T (the node itself for engine::Node); a copy of `pref` when there is none.
  template <class T>
  T* GetCache(engine::Node* pref, const std::string& key, bool& newObj) {
    return GetCache<T>(Factory([pref] { return pref ? engine::Instantiate(*pref) : nullptr; }), key, newObj);
  }
  template <class T>
  T* GetCache(const Factory& factory, const std::string& key, bool& newObj) {
    engine::Node* obj = Cached(GetDict<T>(), factory, key, newObj);
    if (!obj) return nullptr;
    if constexpr (std::is_same_v<T, engine::Node>)
      return obj;
    else
      return obj->GetComponent<T>();
  }
  template <class T>
  std::map<std::string, engine::Ref<engine::Node>>& GetDict() {
    return m_Dict[std::type_index(typeid(T))];
  }

 private:
  static engine::Node* Cached(std::map<std::string, engine::Ref<engine::Node>>& dict, const Factory& factory,
                              const std::string& key, bool& newObj);

  std::map<std::type_index, std::map<std::string, engine::Ref<engine::Node>>> m_Dict;
};
