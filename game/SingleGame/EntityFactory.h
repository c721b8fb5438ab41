#pragma once
// Creates entities on new nodes named after their class.
#include "SingleGame/ViewEntity.h"

#include "engine/core/Node.h"

class EntityFactory {
 public:
  template <class T>
  static T* NewViewEntity() {
    return engine::Node::Create(T::StaticType().name())->template AddComponent<T>();
  }
  template <class T>
  static ViewEntity* CreateEntity() {
    return NewViewEntity<T>();
  }
};
