#pragma once
// This game's result panel: adds the celebration effect, placed at the top of the screen.
#include "SingleGame/ResultSceneUI.h"

class MResultSceneUI : public ResultSceneUI {
  ENGINE_COMPONENT(MResultSceneUI, ResultSceneUI)
 public:
  engine::Ref<engine::Node> fx;

  void Awake() override;
};
