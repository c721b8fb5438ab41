#pragma once
// The root of a level scene: the scene's fog and ambient light, and the game's map record.
#include "SingleGame/Battle3DScene.h"
#include "engine/math/Color.h"

class MBattle3DScene : public Battle3DScene {
  ENGINE_COMPONENT(MBattle3DScene, Battle3DScene)
 public:
  // An alpha of 0 leaves the fog off / the ambient sky colour as it is.
  engine::Color ambientColor{0.0f, 0.0f, 0.0f, 0.0f};
  engine::Color fogColor{0.0f, 0.0f, 0.0f, 0.0f};
  float fogDensity = 0.0f;

  void Start() override;
  std::shared_ptr<BattleMapData> ReadData(std::span<const std::uint8_t> bytes) override;
  std::vector<std::uint8_t> GetSaveData() override;
  void OnDestroy() override;

 private:
  engine::Color m_OrginalAmbientColor;
};
