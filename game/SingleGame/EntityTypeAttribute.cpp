#include "SingleGame/EntityTypeAttribute.h"

#include <map>

namespace {

// Filled by static initialisers, so it must exist before the first of them runs.
std::map<std::type_index, int>& Declared() {
  static std::map<std::type_index, int> declared;
  return declared;
}

}  // namespace

EntityTypeAttribute::EntityTypeAttribute(std::type_index cls, int entityType) : entityType(entityType) {
  Declared()[cls] = entityType;
}

std::optional<int> EntityTypeAttribute::Of(std::type_index cls) {
  auto it = Declared().find(cls);
  if (it == Declared().end()) return std::nullopt;
  return it->second;
}
