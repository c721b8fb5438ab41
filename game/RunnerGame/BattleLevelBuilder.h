#pragma once
// The pieces of a runner level as the battle screen builds them: the level scene from its map
// template, the level controller on its own "BattleController" node, and the controller's set-up
// with the scene's map record. The headless harness puts the same pieces together without a
// screen (Build).
#include "RunnerGame/GameBattleData.h"

#include <cstdint>
#include <memory>

namespace engine {
class Node;
}
class MBattle3DScene;
class MBattleController;
class MBattleDataConfig;

class BattleLevelBuilder {
 public:
  // The level scene of `mapId` instantiated under `parent`: map 1 when the map has no scene (after
  // an error line), none when map 1 has none either.
  static MBattle3DScene* GenBattle3DScene(int mapId, engine::Node* parent);
  // A new "BattleController" node under `parent` (a root when null) with the level controller.
  static MBattleController* NewBattleController(engine::Node* parent);
  // Sets the controller up for `data` with the scene's map record and the level configuration.
  static void InitBattle(MBattleController* controller, std::shared_ptr<GameBattleData> data, std::int64_t userId,
                         MBattle3DScene* scene, MBattleDataConfig* config);
  // A whole level under `parent`: the scene given the audio controller and moved below the new
  // controller (entities find their controller among their ancestors); `onBattleFinish` is the
  // caller's to set. None when there is no scene to play.
  static MBattleController* Build(std::shared_ptr<GameBattleData> data, std::int64_t userId, engine::Node* parent,
                                  MBattleDataConfig* config);
};
