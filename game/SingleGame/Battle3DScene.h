#pragma once
// The root of a level scene: its parts (logic-items node, camera rig, corner markers, audio
// controller), its map record and the camera's fit to the screen.
#include "SingleGame/BattleMapData.h"

#include "engine/core/Component.h"
#include "engine/core/Reflection.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace engine {
class Camera;
class Transform;
}  // namespace engine
class AudioController;
class BattleCamera;

class Battle3DScene : public engine::Component {
  ENGINE_COMPONENT(Battle3DScene, engine::Component)
 public:
  // The direct child holding every entity of the level, when not set.
  static constexpr const char* LogicItemsName = "逻辑物件";

  int level = 0;
  engine::Ref<engine::Transform> leftDown;
  engine::Ref<engine::Transform> rightTop;

  int mapId() const { return m_MapId; }
  void set_mapId(int v) { m_MapId = v; }
  int gameTime() const { return m_GameTime; }
  void set_gameTime(int v) { m_GameTime = v; }
  int targetScore() const { return m_TargetScore; }
  void set_targetScore(int v) { m_TargetScore = v; }

  void Init(AudioController* audioManager);
  AudioController* audioManager() const;
  BattleCamera* battleCamera() const;
  engine::Transform* logicItemsParent() const;
  // The first camera below the battle camera rig.
  engine::Camera* Camera() const;

  // True, with the corners of the walkable rectangle, when both markers are set.
  bool GetMarkerBounds(float& minX, float& maxX, float& minZ, float& maxZ) const;

  void Awake() override;
  void Start() override;
  virtual std::shared_ptr<BattleMapData> GetMapData() { return nullptr; }
  void Update() override {}
  // Reads a record from JSON text; null after an error line.
  virtual std::shared_ptr<BattleMapData> ReadData(std::span<const std::uint8_t> bytes);
  virtual std::vector<std::uint8_t> GetSaveData();

  static std::string MapEditDataSavePath(int mapId);
  static std::string GetMapTemplatePath(int mapId);
  // Null when the map has no record (silently) or its record is unreadable (after an error line).
  std::shared_ptr<BattleMapData> LoadLocalData(int mapId);
  // Widens the camera's vertical field of view on screens narrower than 9:16.
  void CameraFitScreen();

 protected:
  // Fills a record with the scene's settings and marker corners.
  void FillSaveData(BattleMapData& data) const;

  int m_MapId = 0;
  int m_GameTime = 0;
  int m_TargetScore = 0;
  engine::Ref<AudioController> m_AudioManager;
  engine::Ref<BattleCamera> m_BattleCamera;
  engine::Ref<engine::Transform> m_LogicItemsParent;
};
