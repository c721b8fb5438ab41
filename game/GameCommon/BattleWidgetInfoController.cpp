/*
 * Finds or adds the WidgetCache on the controller's own node at first use and keeps it for later
 * lookups.
 */
#include "GameCommon/BattleWidgetInfoController.h"

#include "EngineUtilities/ComponentExt.h"

#include "engine/core/ReflectionJson.h"

ENGINE_REGISTER_COMPONENT(BattleWidgetInfoController) {}

WidgetCache* BattleWidgetInfoController::Cache() {
  if (!m_WidgetCache) m_WidgetCache = GetOrAddComponent<WidgetCache>(node());
  return m_WidgetCache.get();
}
