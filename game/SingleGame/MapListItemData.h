#pragma once
// One entry of the level list.
struct MapListItemData {
  int level = 0;
  bool active = false;  // playable
  int star = 0;
};
