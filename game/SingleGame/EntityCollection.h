#pragma once
// Entities indexed by id: an entity's id is its place in the list.
#include "SingleGame/ViewEntity.h"
#include "UtilityShared/GameDebug.h"

#include "engine/core/Object.h"

#include <fmt/format.h>

#include <vector>

class EntityCollection {
 public:
  int entitisCount() const { return static_cast<int>(m_Entities.size()); }
  // Ignores a missing or destroyed entity.
  void AddEntity(ViewEntity* entity);
  // The id the next added entity gets.
  int GetCurEntityId() const { return entitisCount(); }

  // Null when the entity is not a T (or has gone); an error line for an id out of range.
  template <class T>
  T* GetEntity(int entityId) const {
    if (entityId < 0 || entityId >= entitisCount()) {
      GameDebug::LogError(fmt::format("entityId:{0}  m_Entities.Count:{1}", entityId, entitisCount()));
      return nullptr;
    }
    return dynamic_cast<T*>(m_Entities[static_cast<std::size_t>(entityId)].get());
  }

 private:
  std::vector<engine::Ref<ViewEntity>> m_Entities;
};
