#pragma once
// A multiplier step laid out past the finish; the level controller lists them.
#include "SingleGame/ViewEntity.h"
#include "engine/core/Object.h"

#include <vector>

namespace engine {
class Node;
}
class ItemEntity;

class WinStepTrigger : public ViewEntity {
  ENGINE_COMPONENT(WinStepTrigger, ViewEntity)
 public:
  void Start() override;

  int multi = 1;
  // Hidden on the step's first frame.
  engine::Ref<engine::Node> hitFX;

 private:
  std::vector<engine::Ref<ItemEntity>> m_Bags;

 public:
  bool hit = false;
};
