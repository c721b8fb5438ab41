/*
 * Applies the scene's own fog and ambient colour on start, and loads and saves the map as a
 * GameBattleMapData.
 */
#include "RunnerGame/MBattle3DScene.h"

#include "RunnerGame/GameBattleMapData.h"

#include "engine/core/ReflectionJson.h"
#include "engine/render/RenderSettings.h"

ENGINE_REGISTER_COMPONENT(MBattle3DScene) {
  ENGINE_FIELD(ambientColor);
  ENGINE_FIELD(fogColor);
  ENGINE_FIELD(fogDensity);
}

void MBattle3DScene::Start() {
  Battle3DScene::Start();
  engine::RenderSettings& settings = engine::RenderSettings::current();
  // Alpha serves as the on switch: a fog colour with alpha 0 turns fog off, and an ambient colour
  // with alpha 0 leaves the current one alone.
  if (fogColor.a > 0.0f) {
    settings.fog = true;
    settings.fogColor = fogColor;
    settings.fogDensity = fogDensity;
  } else {
    settings.fog = false;
  }
  if (ambientColor.a > 0.0f) {
    // The settings are shared, so the old colour is kept before being overwritten and OnDestroy
    // puts it back.
    m_OrginalAmbientColor = settings.ambientSkyColor;
    settings.ambientSkyColor = ambientColor;
  }
}

void MBattle3DScene::OnDestroy() {
  Battle3DScene::OnDestroy();
  if (ambientColor.a > 0.0f) engine::RenderSettings::current().ambientSkyColor = m_OrginalAmbientColor;
}

std::shared_ptr<BattleMapData> MBattle3DScene::ReadData(std::span<const std::uint8_t> bytes) {
  auto data = std::make_shared<GameBattleMapData>();
  // Bytes that fail to parse give null, not a half-filled record.
  if (!BattleMapData::Parse(bytes, *data)) return nullptr;
  return data;
}

std::vector<std::uint8_t> MBattle3DScene::GetSaveData() {
  GameBattleMapData data;
  FillSaveData(data);
  return data.ToBytes();
}
