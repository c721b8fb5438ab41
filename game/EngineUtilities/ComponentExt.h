#pragma once
// Components that a node keeps once it needs them.
#include "engine/core/Node.h"

// The node's T, added first when it has none.
template <class T>
T* GetOrAddComponent(engine::Node* node) {
  T* c = node->GetComponent<T>();
  return c ? c : node->AddComponent<T>();
}
