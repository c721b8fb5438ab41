#pragma once
// The level list screen, opened over the HUD; choosing an entry enters that level.
#include "Common/ViewController.h"
#include "SingleGame/IMapListPanel.h"
#include "SingleGame/MapListPanel.h"
#include "SingleGame/MapListPanelData.h"

#include <memory>
#include <string>

class MapListDisplayController : public ViewController, public IMapListPanel {
  ENGINE_COMPONENT(MapListDisplayController, ViewController)
 public:
  static inline const std::string mapListPanelPath = "Scene/Battle/UI/MapListPanel";
  static inline const std::string LastRequestMapListTimeKey = "LastRequestMapListTimeKey";

  engine::Ref<MapListPanel> panel;
  std::shared_ptr<MapListPanelData> m_Data;
  engine::Ref<MapListItem> curSelectedItem;

  // Kept as text; anything that does not read as a number is 0.
  static double lastRequestMapListTime();
  static void set_lastRequestMapListTime(double value);

  void Init(std::shared_ptr<MapListPanelData> data);
  void WillLoadView(LoadCompletion completion) override;
  void WillHideView() override;
  void OnViewDelete() override;
  void OnDestroy() override;

  void OnSelectItem(MapListItem* item) override;
  // Shows the HUD again on the list's navigator.
  void OnClickGoBack() override;
};
