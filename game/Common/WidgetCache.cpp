/*
 * Reuses the map's live node for a key, calling the factory when there is none.
 */
#include "Common/WidgetCache.h"

#include "engine/core/ReflectionJson.h"

ENGINE_REGISTER_COMPONENT(WidgetCache) {}

engine::Node* WidgetCache::Cached(std::map<std::string, engine::Ref<engine::Node>>& dict, const Factory& factory,
                                  const std::string& key, bool& newObj) {
  newObj = false;
  auto it = dict.find(key);
  if (it != dict.end() && it->second) return it->second.get();
  engine::Node* obj = factory ? factory() : nullptr;
  // A failed creation is not stored, so a later request tries again.
  if (!obj) return nullptr;
  obj->SetActive(true);
  dict[key] = obj;
  newObj = true;
  return obj;
}
