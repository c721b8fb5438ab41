#pragma once
// The entries of the level list, in order. A missing entry is reported and skipped.
#include "SingleGame/MapListItemData.h"

#include <memory>
#include <vector>

struct MapListPanelData {
  std::vector<std::shared_ptr<MapListItemData>> itemDatas;
};
