/*
 * Sorts the entities of a level scene by their exact type, shares the level's data with them
 * through one LevelContext, and passes steering and attack input on to the player entity. Awake
 * fills in the context's layers and InitBattle the rest, so InitBattle has to run before GameStart
 * has a pet to set moving. Whether the level is over, and with what result, is asked of the
 * checker that InitBattle adds at its end. The listener is kept as a component and cast to the
 * interface wanted at each use.
 */
#include "RunnerGame/MBattleController.h"

#include "RunnerGame/BattleResultChecker.h"
#include "RunnerGame/BossEntity.h"
#include "RunnerGame/EnemyEntity.h"
#include "RunnerGame/GameBattleData.h"
#include "RunnerGame/IMBattleController.h"
#include "RunnerGame/MBattle3DScene.h"
#include "RunnerGame/MBattleDataConfig.h"
#include "RunnerGame/PlayerEntity.h"
#include "RunnerGame/WinStepTrigger.h"
#include "UtilityShared/GameDebug.h"
#include "UtilityShared/GameTrace.h"
#include "UtilityShared/StringOf.h"

#include "engine/core/Node.h"
#include "engine/core/ReflectionJson.h"
#include "engine/core/World.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <typeinfo>

ENGINE_REGISTER_COMPONENT(MBattleController) {
  ENGINE_FIELD(_mMBattleDataConfig);
  ENGINE_FIELD(touchMoveFactor);
}

::MBattleDataConfig* MBattleController::MBattleDataConfig() const { return _mMBattleDataConfig.get(); }

IMBattleController* MBattleController::IGameBattleController() const {
  return dynamic_cast<IMBattleController*>(m_GameBattleListener.get());
}

PlayerEntity* MBattleController::me() const { return m_Me.get(); }

BossEntity* MBattleController::boss() const { return m_Boss.get(); }

// Empty references are left out, so callers get no null pointers, but the list can be shorter than
// m_WinSteps.
std::vector<WinStepTrigger*> MBattleController::winSteps() const {
  std::vector<WinStepTrigger*> out;
  for (const auto& step : m_WinSteps)
    if (step) out.push_back(step.get());
  return out;
}

::MBattle3DScene* MBattleController::MBattle3DScene() const { return dynamic_cast<::MBattle3DScene*>(battle3DScene()); }

// With a limit of 60, a time of 12.3 leaves 47.7 and gives 48; a time of 61.5 leaves -1.5, which
// rounds up to -1 and is raised to 0.
int MBattleController::timeLeft() const {
  const float left = std::ceil(static_cast<float>(m_LimitTime) - time());
  return std::max(0, static_cast<int>(left));
}

IBattleControllerView* MBattleController::battleListener() const {
  return dynamic_cast<IBattleControllerView*>(m_GameBattleListener.get());
}

void MBattleController::set_battleListener(IBattleControllerView* value) {
  // Only the game's own HUD is a listener here; any other view leaves none.
  auto* component = dynamic_cast<engine::Component*>(value);
  m_GameBattleListener = dynamic_cast<IMBattleController*>(component) ? component : nullptr;
  // The context gets the same reference, so a rejected view clears the HUD for the entities as
  // well.
  m_LevelContext->hudComponent = m_GameBattleListener;
}

void MBattleController::Awake() {
  BattleController::Awake();
  m_LevelContext->layers = LevelLayers::Resolve();
}

void MBattleController::InitBattle(std::shared_ptr<GameBattleData> battleData, std::int64_t myPlayerId,
                                   ::MBattle3DScene* battle3DScene, std::shared_ptr<BattleMapData> mapData,
                                   ::MBattleDataConfig* dataConfig) {
  GameDebug::Log(fmt::format("Init:{0} ", battleData ? battleData->ToString() : std::string("null")));
  Init(battleData, myPlayerId, battle3DScene, mapData, dataConfig);
  // Without battle data the base has still been initialised, but no entities are collected and no
  // checker is added, so battleFinished stays false.
  if (!battleData) return;
  _mMBattleDataConfig = dataConfig;
  m_FirstTimeLevel = battleData->firstTimeLevelGame;
  // A level without an entry keeps the limit that was there before.
  if (dataConfig)
    if (const LevelArche* arche = dataConfig->GetLevel(battleData->level)) m_LimitTime = arche->limitTime;

  m_AllEntities.clear();
  if (battle3DScene && battle3DScene->logicItemsParent())
    for (ViewEntity* e : battle3DScene->logicItemsParent()->node()->GetComponentsInChildren<ViewEntity>())
      if (e->enabled()) m_AllEntities.emplace_back(e);

  for (const auto& ref : m_AllEntities) {
    ViewEntity* e = ref.get();
    // The exact class is compared, not the base classes: a BossEntity is also an EnemyEntity, and
    // this keeps it out of m_EnemyEntities. A new subclass of these types needs a branch of its
    // own to be picked up.
    const std::type_info& cls = typeid(*e);
    if (cls == typeid(PlayerEntity)) {
      m_Me = static_cast<PlayerEntity*>(e);
    } else if (cls == typeid(EnemyEntity)) {
      auto* enemy = static_cast<EnemyEntity*>(e);
      m_EnemyEntities.emplace_back(enemy);
      enemy->Init(nullptr, dataConfig);
    } else if (cls == typeid(WinStepTrigger)) {
      m_WinSteps.emplace_back(static_cast<WinStepTrigger*>(e));
    }
    if (cls == typeid(BossEntity)) {
      m_Boss = static_cast<BossEntity*>(e);
      m_Boss->Init(nullptr, dataConfig);
    }
  }
  // The enemies and the boss had their Init in the loop above, before these fields are set; the
  // player's Init comes after them and can read the filled context.
  m_LevelContext->minX = minX();
  m_LevelContext->maxX = maxX();
  m_LevelContext->config = dataConfig;
  m_LevelContext->pet = m_Me;
  if (PlayerEntity* pet = m_Me.get())
    pet->Init(nullptr, dataConfig);
  else
    GameDebug::LogError("level scene has no player");
  InitResultChecker();
}

void MBattleController::InitResultChecker() {
  auto* checker = node()->AddComponent<KillEnemyBattleResultChecker>();
  m_BattleResultChecker = checker;
  checker->Init(this);
}

void MBattleController::GameStart() {
  BattleController::GameStart();
  GameTrace::Report("levelStart", [&] { return GameTrace::Fields{{"level", m_Level}, {"map", m_MapId}}; });
  // The HUD hears of the start before the pet begins to move. A level without a player still
  // counts as started and is still reported.
  if (IMBattleController* listener = IGameBattleController()) listener->OnBattleStart();
  PlayerEntity* pet = m_Me.get();
  if (!pet) return;
  pet->MoveForward();
  pet->UpdateFat(0.0f, false);
}

// Until InitBattle has added the checker the level counts as unfinished, and GetBattleResult gives
// null.
bool MBattleController::battleFinished() const {
  return m_BattleResultChecker && m_BattleResultChecker->battleFinished();
}

std::shared_ptr<BattleResult> MBattleController::GetBattleResult() {
  return m_BattleResultChecker ? m_BattleResultChecker->GetBattleResult() : nullptr;
}

void MBattleController::BattleFinish() {
  std::shared_ptr<BattleResult> result = GetBattleResult();
  // A missing result is traced as not won, and a missing pet as weight 0 at x 0. The callback
  // below receives the null result as it is.
  GameTrace::Report("result", [&] {
    return GameTrace::Fields{{"win", result && result->win},
                             {"weight", GameTrace::Number(m_Me ? m_Me->weight() : 0.0f)},
                             {"x", GameTrace::Number(m_Me ? m_Me->transform()->position().x : 0.0f)}};
  });
  if (onBattleFinish) onBattleFinish(result);
  // Whatever time scale the level ended with, what follows runs at normal speed.
  engine::Time::SetTimeScale(1.0f);
  GameDebug::Log(fmt::format("游戏结束：{0}  userScore:{1}", m_Level, str::Of(result ? result->score : 0.0f)));
}

// The pad's vector is laid onto the ground plane: (0.5, 1) becomes (0.5, 0, 1), so pushing up
// means forward along z.
void MBattleController::OptPlayerMove(engine::Vector2 vec) {
  if (PlayerEntity* pet = m_Me.get()) pet->OptMove({vec.x, 0.0f, vec.y});
}

void MBattleController::OptPlayerStopMove() {
  if (PlayerEntity* pet = m_Me.get()) pet->OptStop();
}

void MBattleController::OptPlayerAttack() {
  if (PlayerEntity* pet = m_Me.get()) pet->OptAttack();
}
