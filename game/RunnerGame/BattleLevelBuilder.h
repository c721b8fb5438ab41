#pragma once
// Builds a runner level the way the battle screen does when it loads: the level scene from its map
// template, the level controller on its own "BattleController" node with the scene moved below it
// (entities find their controller among their ancestors), the map record and InitBattle. The
// battle screen and the headless harness both build their levels here.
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
  // A new controller under `parent` with `scene` moved below it, set up for `data` with the scene's
  // map record and the level configuration; `onBattleFinish` is the caller's to set.
  static MBattleController* InitBattle(std::shared_ptr<GameBattleData> data, std::int64_t userId, MBattle3DScene* scene,
                                       engine::Node* parent, MBattleDataConfig* config);
  // Both of the above; none when there is no scene to play.
  static MBattleController* Build(std::shared_ptr<GameBattleData> data, std::int64_t userId, engine::Node* parent,
                                  MBattleDataConfig* config);
};
