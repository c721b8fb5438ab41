/*
 * Appends entities; a rejected one uses up no id.
 */
#include "SingleGame/EntityCollection.h"

void EntityCollection::AddEntity(ViewEntity* entity) {
  if (entity && !entity->destroyed()) m_Entities.emplace_back(entity);
}
