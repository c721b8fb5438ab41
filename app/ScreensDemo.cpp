// Demo scenes of the screens over a level, one screen each with sample data, for looking at them
// without playing up to them: the won and the lost result, the level list and the settings.
#include "Common/ViewControllerNav.h"
#include "RunnerGame/MMapListViewController.h"
#include "SingleGame/GameSettingViewController.h"
#include "SingleGame/ResultUIViewController.h"
#include "UtilityShared/GameDebug.h"
#include "engine/core/ReflectionJson.h"
#include "engine/core/World.h"

#include <memory>
#include <string>

namespace {

class ScreensDemo : public engine::Component {
  ENGINE_COMPONENT(ScreensDemo, engine::Component)
 public:
  std::string screen = "win";  // win, lose, levels or settings

  void Start() override {
    engine::Component::Start();
    auto* nav = world().CreateUINode("BattleSceneNav")->AddComponent<ViewControllerNav>();
    if (screen == "win" || screen == "lose") {
      const bool win = screen == "win";
      nav->LoadDisplay<ResultUIViewController>()->Init(
          {.win = win, .playerName = {}, .coin = win ? 37.5f : 0.0f, .level = 3, .star = 3});
    } else if (screen == "levels") {
      auto data = std::make_shared<MapListPanelData>();
      for (int level = 1; level <= 10; ++level)
        data->itemDatas.push_back(
            std::make_shared<MapListItemData>(MapListItemData{level, level <= 8, (level * 7) % 4}));
      nav->LoadDisplay<MMapListViewController>()->Init(data);
    } else if (screen == "settings") {
      nav->LoadDisplay<GameSettingViewController>();
    } else {
      GameDebug::LogError("ScreensDemo: no screen named " + screen);
    }
  }
};

}  // namespace

ENGINE_REGISTER_COMPONENT(ScreensDemo) { ENGINE_FIELD(screen); }
