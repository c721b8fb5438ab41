#pragma once
// Resource paths of the runner game's own assets.
class GameResourceManager {
 public:
  static constexpr const char* hitFxPath = "Scene/Battle/Effects/HitFX";
};
