/*
 * Resolves a level scene's camera rig and logic-items node, fits the camera to the screen and
 * moves map records between the scene and bytes. Awake looks up references that are unset, so the
 * camera fit in Start can reach the camera through the rig. Loading goes from a map id to a
 * resource path and then to the virtual ReadData; saving gathers the scene's settings and marker
 * corners before serialising them.
 */
#include "SingleGame/Battle3DScene.h"

#include "Common/AudioController.h"
#include "Common/BattleCamera.h"
#include "UtilityShared/GameDebug.h"

#include "engine/assets/Resources.h"
#include "engine/core/Node.h"
#include "engine/core/ReflectionJson.h"
#include "engine/core/Screen.h"
#include "engine/render/Camera.h"

#include <fmt/format.h>

#include <exception>

ENGINE_REGISTER_COMPONENT(Battle3DScene) {
  ENGINE_FIELD(m_MapId);
  ENGINE_FIELD(level);
  ENGINE_FIELD(m_GameTime);
  ENGINE_FIELD(m_TargetScore);
  ENGINE_FIELD(m_AudioManager);
  ENGINE_FIELD(m_BattleCamera);
  ENGINE_FIELD(m_LogicItemsParent);
  ENGINE_FIELD(leftDown);
  ENGINE_FIELD(rightTop);
}

void Battle3DScene::Init(AudioController* audioManager) { m_AudioManager = audioManager; }

AudioController* Battle3DScene::audioManager() const { return m_AudioManager.get(); }

BattleCamera* Battle3DScene::battleCamera() const { return m_BattleCamera.get(); }

engine::Transform* Battle3DScene::logicItemsParent() const { return m_LogicItemsParent.get(); }

engine::Camera* Battle3DScene::Camera() const {
  return m_BattleCamera ? m_BattleCamera->node()->GetComponentInChildren<engine::Camera>() : nullptr;
}

// The outputs are written only on success, and FillSaveData relies on that to keep its zeros when
// a marker is missing. The corners are not sorted: leftDown must have the smaller x and z, or min
// exceeds max.
bool Battle3DScene::GetMarkerBounds(float& minX, float& maxX, float& minZ, float& maxZ) const {
  if (!leftDown || !rightTop) return false;
  minX = leftDown->localPosition().x;
  maxX = rightTop->localPosition().x;
  minZ = leftDown->localPosition().z;
  maxZ = rightTop->localPosition().z;
  return true;
}

void Battle3DScene::Awake() {
  engine::Component::Awake();
  // A reference that is already set wins over the search.
  if (!m_BattleCamera) m_BattleCamera = node()->GetComponentInChildren<BattleCamera>();
  if (!m_LogicItemsParent) {
    for (const auto& child : node()->children())
      if (child->name() == LogicItemsName) {
        m_LogicItemsParent = child->transform();
        break;
      }
  }
}

void Battle3DScene::Start() {
  engine::Component::Start();
  CameraFitScreen();
}

// The angle is computed from a fixed 60 degrees, not from the current one, so repeated calls do
// not compound. At 1080x2400 the aspect is 0.45, k is 1.25 and the angle becomes 75; at 1080x1920
// k is 1 and the camera keeps its own angle.
void Battle3DScene::CameraFitScreen() {
  engine::Camera* camera = Camera();
  if (!camera || engine::Screen::height() <= 0) return;
  const float k =
      0.5625f / (static_cast<float>(engine::Screen::width()) / static_cast<float>(engine::Screen::height()));
  if (k > 1.0f) camera->fieldOfView = k * 60.0f;
}

std::string Battle3DScene::MapEditDataSavePath(int mapId) {
  return fmt::format("Assets/Resources/Data/Shared/Map/Battle/地图_{0}.bytes", mapId);
}

std::string Battle3DScene::GetMapTemplatePath(int mapId) {
  return fmt::format("Scene/Battle/场景/{0:02d}.prefab", mapId);
}

std::shared_ptr<BattleMapData> Battle3DScene::LoadLocalData(int mapId) {
  std::string path = MapEditDataSavePath(mapId);
  // The resource path drops the folder prefix and the extension, so both literals must match what
  // MapEditDataSavePath produces.
  path.erase(0, std::string_view("Assets/Resources/").size());
  path.erase(path.size() - std::string_view(".bytes").size());
  try {
    auto text = engine::resources::Load<engine::TextAsset>(path);
    if (!text) return nullptr;
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(text->text.data());
    // ReadData is virtual, so a derived scene gets its own record type here; an exception it
    // throws is logged and ends as null.
    return ReadData(std::span(bytes, text->text.size()));
  } catch (const std::exception& e) {
    GameDebug::LogException(e);
    return nullptr;
  }
}

std::shared_ptr<BattleMapData> Battle3DScene::ReadData(std::span<const std::uint8_t> bytes) {
  auto data = std::make_shared<BattleMapData>();
  if (!BattleMapData::Parse(bytes, *data)) return nullptr;
  return data;
}

void Battle3DScene::FillSaveData(BattleMapData& data) const {
  data.set_mapId(m_MapId);
  data.set_limitTime(m_GameTime);
  data.set_targetScore(m_TargetScore);
  float minX = 0.0f, maxX = 0.0f, minZ = 0.0f, maxZ = 0.0f;
  // A missing marker is only logged: the record is still filled, with all four bounds 0.
  if (!GetMarkerBounds(minX, maxX, minZ, maxZ))
    GameDebug::LogError("map " + std::to_string(m_MapId) + ": the corner markers leftDown and rightTop are not set");
  data.set_minX(minX);
  data.set_maxX(maxX);
  data.set_minZ(minZ);
  data.set_maxZ(maxZ);
}

std::vector<std::uint8_t> Battle3DScene::GetSaveData() {
  BattleMapData data;
  FillSaveData(data);
  return data.ToBytes();
}
