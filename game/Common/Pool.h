#pragma once
// A pool of scene nodes copied from one template. Nodes given back are deactivated and reused
// last-in first-out; there is no upper bound, so the pool grows to the largest number handed out
// at once and never shrinks.
#include "Common/Prefab.h"
#include "engine/core/Component.h"
#include "engine/core/Node.h"
#include "engine/core/Reflection.h"

#include <vector>

class Pool : public engine::Component {
  ENGINE_COMPONENT(Pool, engine::Component)
 public:
  void SetTemplate(Prefab<engine::Node> go) { template_ = std::move(go); }
  // A reused node, else a new copy of the template under the pool's node at local position zero;
  // active. Null (after an error line) when there is no template to copy.
  engine::Node* Gen();
  void Recycle(engine::Node* go);
  // Destroys every handed-out node and forgets them; the stacked ones stay.
  void Clear();

  std::size_t activeCount() const { return activeSet.size(); }
  std::size_t inactiveCount() const { return inactiveStack.size(); }

 private:
  Prefab<engine::Node> template_;  // "template" is a keyword
  // Handed-out nodes, each once (a handful at a time, so a list serves as the set).
  std::vector<engine::Ref<engine::Node>> activeSet;
  std::vector<engine::Ref<engine::Node>> inactiveStack;
};
