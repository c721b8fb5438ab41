/*
 * Builds the level list from a template and passes the player's choices to a listener. Init clears
 * the old entries and makes a copy for each usable data item; a click travels from the item
 * through OnSelectItem to the listener.
 */
#include "SingleGame/MapListPanel.h"

#include "EngineUtilities/SceneFunctions.h"
#include "UtilityShared/GameDebug.h"
#include "engine/core/ReflectionJson.h"
#include "engine/core/Template.h"
#include "engine/ui/Button.h"

#include <fmt/format.h>
#include <exception>

ENGINE_REGISTER_COMPONENT(MapListPanel) {
  f("itemParent", &MapListPanel::itemParent);
  f("MapListItemPref", &MapListPanel::MapListItemPref);
  f("goBackBtn", &MapListPanel::goBackBtn);
}

void MapListPanel::Awake() {
  PanelCommon::Awake();
  // The template serves as a source for copies and stays hidden itself; Init switches each copy
  // on.
  if (MapListItemPref) MapListItemPref->node()->SetActive(false);
  if (goBackBtn)
    if (auto* button = goBackBtn->GetComponent<engine::Button>())
      button->onClick.AddListener([self = engine::Ref<MapListPanel>(this)] {
        if (self) self->GoBack();
      });
}

void MapListPanel::Init(std::shared_ptr<MapListPanelData> data, IMapListPanel* listener) {
  m_Data = std::move(data);
  m_IMapListPanel.set(listener, "MapListPanel");
  // Clearing comes before the data check, so Init with null data leaves an empty list.
  SceneFunctions::ClearList(&m_ItemList);
  if (!m_Data) return;
  if (!MapListItemPref || !itemParent) {
    GameDebug::LogError("MapListPanel: no entry template or entry parent");
    return;
  }
  engine::Ref<MapListPanel> self(this);
  for (std::size_t i = 0; i < m_Data->itemDatas.size(); ++i) {
    const auto& itemData = m_Data->itemDatas[i];
    if (!itemData) {
      GameDebug::LogError("data.itemDatas[i] == null");
      continue;
    }
    MapListItem* item = engine::Instantiate(*MapListItemPref, itemParent->node());
    if (!item) continue;
    item->node()->SetActive(true);
    item->node()->transform()->SetLocalPosition({0.0f, 0.0f, 0.0f});
    // The entry is listed before its Init runs, so the next ClearList covers it even if Init
    // throws.
    m_ItemList.emplace_back(item);
    try {
      item->Init(itemData, [self](MapListItem* chosen) {
        if (self) self->OnSelectItem(chosen);
      });
    } catch (const std::exception& e) {
      // An exception costs this entry alone; the loop goes on with the remaining levels.
      GameDebug::LogException(e);
    }
  }
}

void MapListPanel::OnSelectItem(MapListItem* item) {
  if (IMapListPanel* l = m_IMapListPanel.get()) l->OnSelectItem(item);
}

void MapListPanel::GoBackToView() {
  if (IMapListPanel* l = m_IMapListPanel.get()) l->OnClickGoBack();
}
