#pragma once
// A pool of components per exact class. A served component's node is activated; recycling
// deactivates it only when disactiveObjAtRecycle is set.
#include "engine/core/Component.h"
#include "engine/core/Node.h"
#include "engine/core/Reflection.h"

#include <functional>
#include <map>
#include <typeindex>
#include <vector>

class ObjectPool : public engine::Component {
  ENGINE_COMPONENT(ObjectPool, engine::Component)
 public:
  using NewObjFunc = std::function<engine::Component*()>;

  bool disactiveObjAtRecycle = true;

  // A pooled T when there is one, else a new one from `func` (newObj = true). Null after an
  // error line when `func` is missing.
  template <class T>
  T* GetCache(const NewObjFunc& func, bool& newObj) {
    engine::Component* c = Take(typeid(T), func, newObj);
    if (!c) return nullptr;
    if (auto* t = dynamic_cast<T*>(c)) return t;
    return c->node()->GetComponent<T>();
  }
  void Recycle(engine::Component* component);

 private:
  engine::Component* Take(std::type_index key, const NewObjFunc& func, bool& newObj);

  std::map<std::type_index, std::vector<engine::Ref<engine::Component>>> m_Dict;
};
