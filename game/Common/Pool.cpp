#include "Common/Pool.h"

#include "UtilityShared/GameDebug.h"
#include "engine/core/ReflectionJson.h"
#include "engine/core/World.h"

#include <algorithm>

ENGINE_REGISTER_COMPONENT(Pool) {}

engine::Node* Pool::Gen() {
  engine::Node* go = nullptr;
  while (!go && !inactiveStack.empty()) {  // a stacked node may have been destroyed meanwhile
    go = inactiveStack.back().get();
    inactiveStack.pop_back();
  }
  if (!go) {
    go = template_.Instantiate(node());
    if (!go) {
      GameDebug::LogError("Pool on " + node()->name() + " has no template to copy");
      return nullptr;
    }
    go->transform()->SetLocalPosition(engine::Vector3(0.0f));
  }
  go->SetActive(true);
  activeSet.emplace_back(go);
  return go;
}

void Pool::Recycle(engine::Node* go) {
  // Only what this pool handed out comes back: a foreign node, or one given back twice, would
  // otherwise be handed out again while someone else still uses it.
  auto it = std::find(activeSet.begin(), activeSet.end(), go);
  if (!go || it == activeSet.end()) return;
  activeSet.erase(it);
  inactiveStack.emplace_back(go);
  go->SetActive(false);
}

void Pool::Clear() {
  for (auto& go : activeSet)
    if (go) go->world().Destroy(go.get());
  activeSet.clear();
}
