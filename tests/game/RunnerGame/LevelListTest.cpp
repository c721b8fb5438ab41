/*
 * Opens the level list over the game's navigation and drives it by clicks, checking what the
 * entries show and which level the game then enters. Levels builds the data, Open loads the screen
 * and fills it, and Item finds an entry by its level number. Open runs one frame after Init,
 * before a test inspects the screen.
 */
#include "RunnerGame/IMBattleUiViewController.h"
#include "RunnerGame/MMapListViewController.h"
#include "SingleGame/BattleMainUI.h"
#include "game/SingleGame/ScreenTestGame.h"

#include <memory>
#include <string>

namespace {

using screen_testing::ScreenTest;

class LevelList : public ScreenTest {
 protected:
  // Opened as the HUD opens it: over the previous screen, the data handed over right after.
  MMapListViewController* Open(std::shared_ptr<MapListPanelData> data) {
    auto* screen =
        nav->LoadDisplay<MMapListViewController>(ViewControllerNav::InitCallback<MMapListViewController>(), false);
    screen->Init(std::move(data));
    world.Frame();
    return screen;
  }
  // Stars follow level % 4, so levels 1 to 4 get 1, 2, 3 and 0. Levels from lockedFrom on are
  // locked, and 0 locks none: with 9, level 8 is open and level 9 is locked.
  static std::shared_ptr<MapListPanelData> Levels(int count, int lockedFrom = 0) {
    auto data = std::make_shared<MapListPanelData>();
    for (int level = 1; level <= count; ++level)
      data->itemDatas.push_back(
          std::make_shared<MapListItemData>(MapListItemData{level, lockedFrom == 0 || level < lockedFrom, level % 4}));
    return data;
  }
  // Searches by level rather than by index, and gives null when no entry carries that level.
  static MapListItem* Item(MapListDisplayController* screen, int level) {
    for (const auto& item : screen->panel->m_ItemList)
      if (item && item->level() == level) return item.get();
    return nullptr;
  }
};

TEST_F(LevelList, ListsEveryLevelInOrderWithItsStarsAndMarksLockedOnes) {
  MMapListViewController* screen = Open(Levels(kLevels, 9));
  ASSERT_TRUE(screen->panel);
  ASSERT_EQ(screen->panel->m_ItemList.size(), static_cast<std::size_t>(kLevels));
  for (int level = 1; level <= kLevels; ++level) {
    SCOPED_TRACE(level);
    MapListItem* item = screen->panel->m_ItemList[level - 1].get();
    const bool active = level < 9;
    EXPECT_EQ(item->level(), level);
    EXPECT_TRUE(item->node()->activeSelf());
    EXPECT_EQ(item->lvText->text(), active ? std::to_string(level) : "?");
    EXPECT_EQ(item->activeGo->activeSelf(), active);
    EXPECT_EQ(item->disactiveGo->activeSelf(), !active);
    ASSERT_EQ(item->stars.size(), 3u);
    // Locked entries show their stars too: level 9 has 9 % 4 = 1, so only star 0 is on.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(item->stars[i]->activeSelf(), i < level % 4) << "star " << i;
  }
  // Filling again replaces the entries rather than adding to them.
  screen->Init(Levels(4));
  world.Frame();
  EXPECT_EQ(screen->panel->m_ItemList.size(), 4u);
  EXPECT_EQ(screen->panel->itemParent->node()->childCount(), 5);  // the hidden template and four entries
}

TEST_F(LevelList, ChoosingALevelMakesItTheCounterSoTheNextLevelFollowsIt) {
  // 45 is far from the level chosen below, so a counter that ignored the choice would lead on to
  // 46 instead of 8.
  Game::set_s_CurLevel(45);
  MMapListViewController* screen = Open(Levels(kLevels));
  Click(Item(screen, 7)->node());
  EXPECT_EQ(Game::s_CurLevel(), 7);
  EXPECT_EQ(game->entered, std::vector<int>{7});
  game->NextLevel();
  game->LoadCurLevelGame(true);
  EXPECT_EQ(game->entered, (std::vector<int>{7, 8}));
}

TEST_F(LevelList, AMissingEntryIsReportedAndSkipped) {
  auto data = Levels(3);
  // The data is now level 1, null, level 2, level 3. Skipping the gap leaves three entries, with
  // level 2 at index 1.
  data->itemDatas.insert(data->itemDatas.begin() + 1, nullptr);
  MMapListViewController* screen = Open(data);
  ASSERT_EQ(screen->panel->m_ItemList.size(), 3u);
  EXPECT_EQ(screen->panel->m_ItemList[1]->level(), 2);
  EXPECT_EQ(log.texts(), std::vector<std::string>{"data.itemDatas[i] == null"});
}

TEST_F(LevelList, GoingBackShowsTheGamesHudAgain) {
  MMapListViewController* screen = Open(Levels(kLevels));
  Click(screen->panel->goBackBtn.get());
  EXPECT_TRUE(dynamic_cast<IMBattleUiViewController*>(nav->GetPeek()));
}

}  // namespace
