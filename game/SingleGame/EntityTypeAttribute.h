#pragma once
// Tags an entity class with an EntityType value, read back by ViewEntity::entityType. In the
// class's .cpp:  ENTITY_TYPE(PlayerEntity, EntityType::player);
#include "SingleGame/EntityType.h"

#include "engine/core/Reflection.h"

#include <optional>
#include <typeindex>
#include <typeinfo>

class EntityTypeAttribute {
 public:
  EntityTypeAttribute(std::type_index cls, int entityType);

  int entityType;

  // The value declared for the exact class, if any.
  static std::optional<int> Of(std::type_index cls);
};

#define ENTITY_TYPE(Class, value) \
  [[maybe_unused]] static const EntityTypeAttribute ENGINE_CONCAT(g_entityType_, Class) { typeid(Class), (value) }
