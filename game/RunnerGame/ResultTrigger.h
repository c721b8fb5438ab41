#pragma once
// A finish line: the pet entering it wins, or dies when the line is not marked as winning.
#include "RunnerGame/LevelContext.h"
#include "SingleGame/ViewEntity.h"

namespace engine {
class Collider;
}

class ResultTrigger : public ViewEntity, public InLevel<ResultTrigger> {
  ENGINE_COMPONENT(ResultTrigger, ViewEntity)
 public:
  void OnTriggerEnter(engine::Collider* other) override;

  bool win = false;
};
