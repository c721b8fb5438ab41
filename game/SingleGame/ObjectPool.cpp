/*
 * Keeps returned components in one stack per class and serves the last returned first. Take
 * creates the stack for a class on the first request, and Recycle accepts only classes that
 * already have one, so a class must be requested before its objects can come back.
 */
#include "SingleGame/ObjectPool.h"

#include "UtilityShared/GameDebug.h"

#include "engine/core/ReflectionJson.h"

ENGINE_REGISTER_COMPONENT(ObjectPool) { ENGINE_FIELD(disactiveObjAtRecycle); }

engine::Component* ObjectPool::Take(std::type_index key, const NewObjFunc& func, bool& newObj) {
  newObj = false;
  if (!func) {
    GameDebug::LogError("get new obj func == null");
    return nullptr;
  }
  auto& stack = m_Dict[key];
  // A pooled component whose node went with its scene reads null: it is skipped, not served.
  while (!stack.empty()) {
    engine::Component* c = stack.back().get();
    stack.pop_back();
    if (!c) continue;
    c->node()->SetActive(true);
    return c;
  }
  engine::Component* c = func();
  if (!c) return nullptr;
  c->node()->SetActive(true);
  newObj = true;
  return c;
}

void ObjectPool::Recycle(engine::Component* component) {
  if (!component) return;
  if (disactiveObjAtRecycle) component->node()->SetActive(false);
  // The key is the object's runtime class, so it meets GetCache's key only when that class is
  // exactly the T asked for.
  auto it = m_Dict.find(typeid(*component));
  if (it == m_Dict.end()) {
    GameDebug::LogError(std::string("type:") + component->type().name() + "  has not gen cache");
    return;
  }
  it->second.push_back(component);
}
