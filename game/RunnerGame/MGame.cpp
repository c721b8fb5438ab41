/*
 * Ties the shared game shell to this game's data, level scenes and battle screen. PreInit makes
 * the progress holder, _OnCreate finds the level configuration, and _OnFirstFrame builds the
 * current level's scene and parks it in tempScene. Entering a level then takes two steps:
 * GetBattleData describes it, and EnterBattleScene casts that description back and hands it to a
 * new screen with the parked scene. The preload and GetBattleData both fold the level number
 * through loopMaxLevel, so the configuration has to be found before either runs.
 */
#include "RunnerGame/MGame.h"

#include "Common/ResourceManager.h"
#include "RunnerGame/BattleLevelBuilder.h"
#include "RunnerGame/MBattle3DScene.h"
#include "RunnerGame/MLocalUserData.h"
#include "SingleGame/ScreenshotHelper.h"
#include "UtilityShared/GameDebug.h"
#include "engine/core/ReflectionJson.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/platform/PreferenceStore.h"

#include <utility>

ENGINE_REGISTER_COMPONENT(MGame) {
  ENGINE_FIELD(m_BattleDataConfig);
  ENGINE_FIELD(tempScene);
}

MGameUser* MGame::MUser() const { return m_GameData ? m_GameData->user() : nullptr; }

int MGame::HasPlayedLevel() { return engine::prefs::Default().GetInt(HasPlayedLevelKey, 0); }

void MGame::set_HasPlayedLevel(int value) { engine::prefs::Default().SetInt(HasPlayedLevelKey, value); }

void MGame::set_data(std::shared_ptr<GameData> value) { m_GameData = std::dynamic_pointer_cast<MGameData>(value); }

void MGame::PreInit() {
  Game::PreInit();
  m_GameData = std::make_shared<MGameData>();
}

std::shared_ptr<LocalUserData> MGame::GetLocalUserData() {
  return LocalUserData::LoadStored<MLocalUserData>(maxLevel());
}

void MGame::_OnCreate() {
  Game::_OnCreate();
  // A configuration already set in the registered field wins; the node is searched only when that
  // field is empty.
  if (!m_BattleDataConfig) m_BattleDataConfig = node()->GetComponent<::MBattleDataConfig>();
}

void MGame::_OnFirstFrame() {
  Game::_OnFirstFrame();
  // Folded like every other entry: with more level numbers than maps the unfolded one has no scene.
  const int mapId = MapId2LoopMapId(curLevel(), m_BattleDataConfig ? m_BattleDataConfig->loopMaxLevel : 0);
  Battle3DScene* scene = BattleLevelBuilder::GenBattle3DScene(mapId, node());
  // Leaving here keeps tempScene empty, and the first screen's Init is then given null.
  if (!scene) return;
  scene->node()->SetActive(false);
  tempScene = scene;
}

std::shared_ptr<BattleData> MGame::GetBattleData(int level) {
  auto battleData = std::make_shared<GameBattleData>();
  battleData->level = level;
  battleData->mapId = MapId2LoopMapId(level, m_BattleDataConfig ? m_BattleDataConfig->loopMaxLevel : 0);
  // Asking has a side effect: with 4 stored, a request for level 5 counts as a first time and
  // stores 5, so a second request for 5 does not.
  battleData->firstTimeLevelGame = HasPlayedLevel() < level;
  if (battleData->firstTimeLevelGame) set_HasPlayedLevel(level);
  BattlePlayerData player;
  // Without a user the list still gets its one entry, left at the defaults.
  if (MGameUser* u = MUser()) {
    player.playerId = u->id();
    player.name = u->name();
    player.roleId = u->curRoleId();
  }
  battleData->players = std::make_shared<std::vector<BattlePlayerData>>(1, player);
  return battleData;
}

MBattleSceneViewController* MGame::EnterBattleScene(std::shared_ptr<BattleData> battleData,
                                                    bool useDefaultLoadingAnim) {
  ViewControllerNav* nav = rootNav();
  if (!nav) {
    GameDebug::LogError("EnterBattleScene before the root navigator exists");
    return nullptr;
  }
  if (useDefaultLoadingAnim) {
    // The old cover goes first, because overwriting the reference below would leave no handle on
    // its node here.
    if (ViewControllerLoadAnimation* cover = nav->UIChangeAnimation.get()) world().Destroy(cover->node());
    nav->UIChangeAnimation =
        ResourceManager::Load<ViewControllerLoadAnimation>(ResourceManager::sceneLoadingAnimPath).Instantiate();
  }
  // The framework's hook hands back the data GetBattleData made; the screen gets them as they are.
  auto data = std::dynamic_pointer_cast<GameBattleData>(std::move(battleData));
  if (!data) {
    GameDebug::LogError("EnterBattleScene without this game's level data");
    return nullptr;
  }
  auto* screen = nav->LoadDisplay<MBattleSceneViewController>();
  // The preloaded scene goes to the first screen only.
  if (screen) screen->Init(std::move(data), m_BattleDataConfig.get(), std::exchange(tempScene, nullptr));
  return screen;
}

void MGame::Update() {
  Game::Update();
  if (engine::Input::GetKeyDown(engine::KeyCode::S)) ScreenshotHelper::Capture();
}
