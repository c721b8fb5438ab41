#pragma once
// This game's level list screen: going back reopens this game's HUD.
#include "SingleGame/MapListDisplayController.h"

class MMapListViewController : public MapListDisplayController {
  ENGINE_COMPONENT(MMapListViewController, MapListDisplayController)
 public:
  void OnClickGoBack() override;
};
