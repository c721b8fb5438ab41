/*
 * Runs a battle from Init through GameStart to a single finish, and answers questions about its
 * clock and walkable rectangle. Init stores identity and bounds, GameStart fixes the zero point of
 * the clock, and Update polls battleFinished() until it ends the battle and reports the result.
 * Position helpers come in pairs: the member form feeds the stored rectangle to the static form.
 */
#include "SingleGame/BattleController.h"

#include "SingleGame/Battle3DScene.h"
#include "SingleGame/GlobalConfig.h"
#include "SingleGame/ScreenshotHelper.h"
#include "UtilityShared/GameDebug.h"

#include "engine/core/Node.h"
#include "engine/core/ReflectionJson.h"
#include "engine/core/World.h"
#include "engine/math/Random.h"
#include "engine/physics/PhysicsSettings.h"

#include <algorithm>

ENGINE_REGISTER_COMPONENT(BattleController) {}

BattleController::BattleController() = default;

float BattleController::time() const { return GameStarted() ? engine::Time::time() - m_GameStartTime : 0.0f; }

float BattleController::deltaTime() const { return engine::Time::deltaTime(); }

// Not guarded by GameStarted() as time() is: before the start the stored frame is 0, so the
// engine's own count comes back.
long BattleController::frameCount() const { return engine::Time::frameCount() - m_GameStartFrame; }

Battle3DScene* BattleController::battle3DScene() const { return m_Battle3DScene.get(); }

AudioController* BattleController::audioManager() const {
  return m_Battle3DScene ? m_Battle3DScene->audioManager() : nullptr;
}

int BattleController::layerDefault() const { return engine::LayerMask::NameToLayer(Layer_Default); }
int BattleController::layerTransparentFX() const { return engine::LayerMask::NameToLayer(Layer_TransparentFX); }
int BattleController::layerIgnoreRaycast() const { return engine::LayerMask::NameToLayer(Layer_IgnoreRaycast); }
// The Mask getters combine layers into a bit mask, the kind CheckBlockWithObj expects, while the
// getters above return a layer's index.
int BattleController::layerDefaultMask() const { return engine::LayerMask::GetMask({Layer_Default}); }
int BattleController::layerTransparentFXMask() const { return engine::LayerMask::GetMask({Layer_TransparentFX}); }
int BattleController::layerIgnoreRaycastMask() const { return engine::LayerMask::GetMask({Layer_IgnoreRaycast}); }

IBattleControllerView* BattleController::battleListener() const {
  return dynamic_cast<IBattleControllerView*>(m_BattleListener.get());
}

void BattleController::set_battleListener(IBattleControllerView* value) {
  // The listener is held as a component, and battleListener() casts it back to the interface. A
  // value that is not a component is logged and leaves no listener set; null clears it silently.
  auto* component = dynamic_cast<engine::Component*>(value);
  if (value && !component) GameDebug::LogError("battle listener must be a component");
  m_BattleListener = component;
}

ObjectPool* BattleController::pool() {
  // The pool is created on first use and again if its component has gone.
  if (!m_Pool) {
    m_Pool = node()->AddComponent<ObjectPool>();
    // Recycled entities stay where they are until reused.
    m_Pool->disactiveObjAtRecycle = false;
  }
  return m_Pool.get();
}

void BattleController::Awake() {
  engine::Component::Awake();
  m_DynamicWidgetsNode = engine::Node::Create("动态物件", node())->transform();
}

void BattleController::Init(std::shared_ptr<BattleData> battleData, std::int64_t myPlayerId,
                            Battle3DScene* battle3DScene, std::shared_ptr<BattleMapData> mapData,
                            BattleDataConfig* dataConfig) {
  (void)dataConfig;
  // Returns before anything is changed, so earlier settings stay in place.
  if (!battleData) {
    GameDebug::LogError("battle null");
    return;
  }
  m_Battle3DScene = battle3DScene;
  m_State = State_NotStarted;
  m_PlayerId = myPlayerId;
  m_Level = battleData->level;
  if (!mapData) {
    // Without a walkable rectangle every clamp would pin the player to the origin: the scene's
    // corner markers are the next best source.
    GameDebug::LogError("map data null, mapId:" + std::to_string(battleData->mapId));
    // The map id is taken over only if the markers supplied bounds; otherwise id and rectangle
    // keep their earlier values.
    if (battle3DScene && battle3DScene->GetMarkerBounds(m_MinX, m_MaxX, m_MinZ, m_MaxZ)) m_MapId = battleData->mapId;
    return;
  }
  m_MapId = mapData->mapId();
  m_MinX = mapData->minX();
  m_MaxX = mapData->maxX();
  m_MinZ = mapData->minZ();
  m_MaxZ = mapData->maxZ();
}

void BattleController::GameStart() {
  m_State = State_Gaming;
  m_GameStartTime = engine::Time::time();
  m_GameStartFrame = engine::Time::frameCount();
}

void BattleController::Update() {
  engine::Component::Update();
  if (m_State == State_NotStarted) return;
  const long frame = engine::Time::frameCount();
  // The end is polled on every tenth engine frame, so it can be noticed up to nine frames late.
  // Setting the state before BattleFinish keeps this branch from running again, even if the finish
  // callback leads back here.
  if (frame % 10 == 0 && m_State != State_End && battleFinished()) {
    m_State = State_End;
    BattleFinish();
  }
  if (GlobalConfig::AutoScreenShop && !battleFinished() && frame % 60 == 0) ScreenshotHelper::Capture();
}

void BattleController::BattleFinish() {
  auto result = GetBattleResult();
  // The result is null unless a derived controller overrides GetBattleResult, so the callback must
  // allow for that.
  if (onBattleFinish) onBattleFinish(result);
}

void BattleController::Recycle(ViewEntity* viewEntity) { pool()->Recycle(viewEntity); }

bool BattleController::CheckBlockWithObj(engine::Vector3 fromPos, engine::Vector3 toPos, engine::RaycastHit& hit,
                                         int layer) const {
  // Heights are dropped so that only the ground distance counts: from (0, 0, 0) to (3, 5, 4) the
  // ray starts at height 1 and runs 5 units along (3, 0, 4). Limiting it to that distance ignores
  // obstacles behind the target.
  const engine::Vector3 origin(fromPos.x, 1.0f, fromPos.z);
  engine::Vector3 direction = toPos - fromPos;
  direction.y = 0.0f;
  const float distance = engine::vec::Magnitude(direction);
  hit = {};
  // Standing on the target, there is nothing in between.
  if (distance <= 0.0f) return false;
  return engine::Physics::Raycast(origin, direction, hit, distance, layer);
}

engine::Vector3 BattleController::ClampPos(engine::Vector3 pos, float margin) const {
  return ClampPos(pos, m_MinX, m_MaxX, m_MinZ, m_MaxZ, margin);
}

// With x from 0 to 10 and margin 1, 12 becomes 9. With x from 0 to 1 and margin 1, 0.5 is raised
// to 1 and then lowered to 0. The height is left as it was.
engine::Vector3 BattleController::ClampPos(engine::Vector3 pos, float minX, float maxX, float minZ, float maxZ,
                                           float margin) {
  // Raised first, lowered second: on a rectangle narrower than the margins the upper bound wins.
  pos.x = std::min(std::max(pos.x, minX + margin), maxX - margin);
  pos.z = std::min(std::max(pos.z, minZ + margin), maxZ - margin);
  return pos;
}

bool BattleController::IsPosInRange(engine::Vector3 pos, float magrin) const {
  return IsPosInRange(pos, m_MinX, m_MaxX, m_MinZ, m_MaxZ, magrin);
}

bool BattleController::IsPosInRange(engine::Vector3 pos, float minX, float maxX, float minZ, float maxZ, float magrin) {
  // When the margins leave no room this is false for every position, including the one ClampPos
  // returns for the same rectangle.
  return pos.x >= minX + magrin && pos.x <= maxX - magrin && pos.z >= minZ + magrin && pos.z <= maxZ - magrin;
}

engine::Vector3 BattleController::RandomPos() const { return RandomPos(m_MinX, m_MaxX, m_MinZ, m_MaxZ); }

engine::Vector3 BattleController::RandomPos(float minX, float maxX, float minZ, float maxZ) {
  auto& random = engine::random::Global();
  // Two separate statements fix the order of the draws, x before z, so the same generator state
  // gives the same position.
  const float x = random.Range(minX, maxX);
  const float z = random.Range(minZ, maxZ);
  return {x, 0.0f, z};
}
