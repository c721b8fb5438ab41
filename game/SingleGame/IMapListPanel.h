#pragma once
// Where the level list reports a choice and the way back.
class MapListItem;

class IMapListPanel {
 public:
  virtual ~IMapListPanel() = default;
  virtual void OnSelectItem(MapListItem* item) = 0;
  virtual void OnClickGoBack() = 0;
};
