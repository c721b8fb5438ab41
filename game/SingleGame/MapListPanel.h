#pragma once
// The level list's panel: one entry per level, made from the entry template under itemParent.
// Without a pointer, one entry has the focus (shown larger; at first the level being played, else the last
// playable one): the
// arrow keys and a pad's d-pad move it to the nearest entry that way, the main key chooses it and
// Cancel goes back as the back button does.
#include "Common/PanelCommon.h"
#include "EngineUtilities/WeakListener.h"
#include "SingleGame/IMapListPanel.h"
#include "SingleGame/MapListItem.h"
#include "SingleGame/MapListPanelData.h"

#include <memory>
#include <vector>

class MapListPanel : public PanelCommon {
  ENGINE_COMPONENT(MapListPanel, PanelCommon)
 public:
  std::shared_ptr<MapListPanelData> m_Data;
  std::vector<engine::Ref<MapListItem>> m_ItemList;
  engine::Ref<engine::Transform> itemParent;
  WeakListener<IMapListPanel> m_IMapListPanel;  // the screen's controller
  engine::Ref<MapListItem> MapListItemPref;
  engine::Ref<engine::Node> goBackBtn;  // reports OnClickGoBack

  void Awake() override;

  void Init(std::shared_ptr<MapListPanelData> data, IMapListPanel* listener);
  void OnSelectItem(MapListItem* item);
  // GoBack () reports the way back to the listener.
  void GoBackToView() override;

  void Update() override;
  bool OnMenuKey(engine::MenuKey key) override;
  MapListItem* focusedItem() const;
  static constexpr float focusScale = 1.15f;

 private:
  void Focus(int index);
  void MoveFocus(engine::Vector2 direction);

  int m_Focus = -1;
};
