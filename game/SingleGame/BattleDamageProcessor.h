#pragma once
// Presents a damage buff once, when it is first routed: the floating number (only for hits by the
// local player's role) and the hit sound.
#include "SingleGame/BuffProcessor.h"

class BattleDamageProcessor : public BuffProcessor {
 public:
  using BuffProcessor::BuffProcessor;

 protected:
  void _OnEnter(RoleEntity* playerView, BattleBuff& buff) override;
  void _BuffProcess(RoleEntity* role, BattleBuff& coreDataEntity) override;
};
