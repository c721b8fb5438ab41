#pragma once
// A world for the screens over a level: the authored interface assets, a temporary data folder, a
// shell whose levels are recorded instead of entered, and a player with stars.
#include "Common/Localization.h"
#include "Common/ViewControllerNav.h"
#include "SingleGame/BattleDataConfig.h"
#include "SingleGame/Game.h"
#include "SingleGame/GameData.h"
#include "SingleGame/GameUser.h"
#include "engine/assets/Resources.h"
#include "engine/base/Paths.h"
#include "engine/core/World.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/ui/Button.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <vector>

namespace screen_testing {

class PlayerData : public GameData {
 public:
  GameUser* gameUser() const override { return m_User.get(); }
  void set_gameUser(std::shared_ptr<GameUser> user) override { m_User = std::move(user); }

 private:
  std::shared_ptr<GameUser> m_User;
};

// The real level progression; entering a level only records its number.
class RecordingGame : public Game {
  ENGINE_COMPONENT(RecordingGame, Game)
 public:
  std::vector<int> entered;

  BattleDataConfig* battleDataConfig() const override { return node()->GetComponent<BattleDataConfig>(); }
  ViewController* EnterBattleScene(std::shared_ptr<BattleData> battleData, bool) override {
    entered.push_back(battleData->level);
    return nullptr;
  }
  // No splash and no root navigator: the screens under test stand on their own.
  void Start() override { engine::Component::Start(); }
};

class ScreenTest : public ::testing::Test {
 protected:
  static constexpr int kLevels = 10;

  // 0.05 s frames: the star steps of 0.3 s fall between frames.
  ScreenTest() : world(std::make_unique<engine::SimulatedClock>(0.05)) {
    engine::paths::SetUserDataDir(dir.path());
    engine::prefs::ResetDefault();
    engine::resources::SetRoot(std::filesystem::path(PETRUN_SOURCE_DIR) / "Assets/Resources");
    Localization::ResetInstance();  // the table of these assets, not one an earlier test loaded
    engine::Node* shell = engine::Node::Create("Game");
    shell->SetActive(false);
    shell->AddComponent<BattleDataConfig>()->maxLevel = kLevels;
    game = shell->AddComponent<RecordingGame>();
    auto data = std::make_shared<PlayerData>();
    data->set_gameUser(std::make_shared<GameUser>());
    game->set_data(data);
    shell->SetActive(true);
    LocalUserData record;
    record.InitTestData(kLevels);
    game->user()->Init(record, kLevels);
    nav = engine::Node::Create("Nav")->AddComponent<ViewControllerNav>();
    world.Frame();
    log.Clear();  // the login day's count
  }
  ~ScreenTest() override {
    world.DestroyImmediate(game->node());
    engine::prefs::ResetDefault();
    Localization::ResetInstance();
  }

  static void Click(engine::Node* button) {
    ASSERT_TRUE(button);
    button->GetComponent<engine::Button>()->onClick.Invoke(nullptr, "onClick");
  }

  testing_support::TempDir dir;
  engine::World world;
  testing_support::LogCapture log;
  RecordingGame* game = nullptr;
  ViewControllerNav* nav = nullptr;
};

}  // namespace screen_testing
