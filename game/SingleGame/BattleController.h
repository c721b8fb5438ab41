#pragma once
// The controller of one battle: identity, the not started -> gaming -> end lifecycle, the battle
// clock, the walkable rectangle, the listener and the finish callback. The game's level controller
// derives from it; the level scene is placed below its node so entities can find it.
#include "SingleGame/BattleData.h"
#include "SingleGame/BattleMapData.h"
#include "SingleGame/BattleResult.h"
#include "SingleGame/EntityFactory.h"
#include "SingleGame/IBattleControllerView.h"
#include "SingleGame/ObjectPool.h"
#include "SingleGame/ViewEntity.h"

#include "engine/core/Component.h"
#include "engine/core/Reflection.h"
#include "engine/math/Vector.h"
#include "engine/physics/Physics.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <typeinfo>
#include <vector>

class AudioController;
class Battle3DScene;
class BattleDataConfig;

class BattleController : public engine::Component {
  ENGINE_COMPONENT(BattleController, engine::Component)
 public:
  static constexpr int State_NotStarted = 0;
  static constexpr int State_Gaming = 1;
  static constexpr int State_End = 2;
  static constexpr const char* Layer_Default = "Default";
  static constexpr const char* Layer_TransparentFX = "TransparentFX";
  static constexpr const char* Layer_IgnoreRaycast = "Ignore Raycast";

  BattleController();

  // Invoked once, with the result, when the battle ends.
  std::function<void(std::shared_ptr<BattleResult>)> onBattleFinish;

  // ---- properties ---------------------------------------------------------------------------
  bool GameStarted() const { return m_State != State_NotStarted; }
  int limitTime() const { return m_LimitTime; }
  int state() const { return m_State; }
  void set_state(int v) { m_State = v; }
  int mapId() const { return m_MapId; }
  int level() const { return m_Level; }
  std::int64_t myPlayerId() const { return m_PlayerId; }
  // Seconds since GameStart (0 before it); keeps running after the end.
  float time() const;
  float deltaTime() const;
  // Frames since GameStart.
  long frameCount() const;
  Battle3DScene* battle3DScene() const;
  AudioController* audioManager() const;
  float minX() const { return m_MinX; }
  float maxX() const { return m_MaxX; }
  float minZ() const { return m_MinZ; }
  float maxZ() const { return m_MaxZ; }
  int layerDefault() const;
  int layerTransparentFX() const;
  int layerIgnoreRaycast() const;
  int layerDefaultMask() const;
  int layerTransparentFXMask() const;
  int layerIgnoreRaycastMask() const;
  engine::Transform* dynamicWidgetsNode() const { return m_DynamicWidgetsNode.get(); }
  // The listener must be a component (it is held weakly); null once it is gone.
  virtual IBattleControllerView* battleListener() const;
  virtual void set_battleListener(IBattleControllerView* value);
  virtual bool battleFinished() const { return false; }
  ObjectPool* pool();

  // ---- operations ---------------------------------------------------------------------------
  void Awake() override;
  // Set-up before the start; dataConfig is for derived controllers.
  void Init(std::shared_ptr<BattleData> battleData, std::int64_t myPlayerId, Battle3DScene* battle3DScene,
            std::shared_ptr<BattleMapData> mapData, BattleDataConfig* dataConfig);
  virtual void GameStart();
  void Update() override;
  virtual std::shared_ptr<BattleResult> GetBattleResult() { return nullptr; }
  virtual void BattleFinish();

  // The first entity whose exact class is T.
  template <class T>
  T* GetEntity() const {
    for (const auto& e : m_AllEntities)
      if (ViewEntity* v = e.get(); v && typeid(*v) == typeid(T)) return static_cast<T*>(v);
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetEntities() const {
    std::vector<T*> out;
    for (const auto& e : m_AllEntities)
      if (ViewEntity* v = e.get(); v && typeid(*v) == typeid(T)) out.push_back(static_cast<T*>(v));
    return out;
  }
  // From the pool, or a new node named after T (newObj = true).
  template <class T>
  T* GenViewEntity(bool& newObj) {
    return pool()->GetCache<T>([] { return EntityFactory::CreateEntity<T>(); }, newObj);
  }
  void Recycle(ViewEntity* viewEntity);

  // Whether a horizontal ray at height 1 from fromPos towards toPos hits the layers of `layer`.
  bool CheckBlockWithObj(engine::Vector3 fromPos, engine::Vector3 toPos, engine::RaycastHit& hit, int layer) const;
  // Into the rectangle shrunk by margin; when that is empty the upper bound wins.
  engine::Vector3 ClampPos(engine::Vector3 pos, float margin) const;
  static engine::Vector3 ClampPos(engine::Vector3 pos, float minX, float maxX, float minZ, float maxZ, float margin);
  // Bounds included; y is not tested.
  bool IsPosInRange(engine::Vector3 pos, float magrin) const;
  static bool IsPosInRange(engine::Vector3 pos, float minX, float maxX, float minZ, float maxZ, float magrin);
  // Uniform in the rectangle at height 0.
  engine::Vector3 RandomPos() const;
  static engine::Vector3 RandomPos(float minX, float maxX, float minZ, float maxZ);

 protected:
  std::vector<engine::Ref<ViewEntity>> m_AllEntities;
  int m_LimitTime = 0;
  int m_State = State_NotStarted;
  int m_MapId = 0;
  int m_Level = 0;
  std::int64_t m_PlayerId = 1;
  float m_GameStartTime = 0.0f;
  long m_GameStartFrame = 0;
  engine::Ref<Battle3DScene> m_Battle3DScene;
  float m_MinX = 0.0f;
  float m_MaxX = 0.0f;
  float m_MinZ = 0.0f;
  float m_MaxZ = 0.0f;
  engine::Ref<engine::Transform> m_DynamicWidgetsNode;

 private:
  engine::Ref<engine::Component> m_BattleListener;
  engine::Ref<ObjectPool> m_Pool;
};
