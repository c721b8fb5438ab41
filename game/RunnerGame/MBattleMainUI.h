#pragma once
// The game's HUD over a running level: starts the run on the first touch, steers through the pad,
// shows the time left, a tip, the fever gauge, weight labels and floating numbers, and swaps the
// pad for the attack button at the boss. It listens to the level controller and reports input to
// its screen controller.
#include "RunnerGame/IMBattleController.h"
#include "SingleGame/BattleMainUI.h"
#include "SingleGame/IBattleControllerView.h"
#include "SingleGame/IMBattleUI.h"

#include "engine/core/Reflection.h"
#include "engine/math/Vector.h"

#include <cstdint>
#include <set>
#include <string>
#include <vector>

namespace engine {
class Button;
class Node;
class Text;
}  // namespace engine
class BattleAttackBtn;
class BattleTipsCtrl;
class BattleUIArrow;
class FeverProgressUI;
class GameTipsCtrl;
class JoyPad;
class MBattleController;
class MBattleUIWidgetInfoCtrl;
class SpriteNum;

class MBattleMainUI : public BattleMainUI, public IMBattleController, public IBattleControllerView {
  ENGINE_COMPONENT(MBattleMainUI, BattleMainUI)
 public:
  static constexpr int timeRefreshFrames = 30;
  static inline const engine::Vector3 playerInfoOffset{0.0f, 2.6f, 0.0f};
  // How far ahead of the pet an enemy's weight label appears.
  static constexpr float enemyInfoRange = 20.0f;

  engine::Ref<SpriteNum> gameTimeText;
  engine::Ref<JoyPad> joyPad;
  engine::Ref<BattleTipsCtrl> m_TipsCtrl;
  engine::Ref<GameTipsCtrl> tipsText;
  engine::Ref<engine::Node> gameTips;
  engine::Ref<BattleAttackBtn> battleAttackBtn;
  engine::Ref<engine::Node> startBtn;
  engine::Ref<engine::Node> finger;
  engine::Ref<engine::Text> extraText;
  engine::Ref<FeverProgressUI> feverProgressUI;
  std::vector<engine::Ref<BattleUIArrow>> m_UIArrows;
  // The top bar's buttons, reported through the panel's listener.
  engine::Ref<engine::Button> settingBtn;
  engine::Ref<engine::Button> levelListBtn;

  // Stored only when the listener also takes the player's input.
  IBattleMainUI* uiListener() const override;
  void set_uiListener(IBattleMainUI* value) override;
  ::MBattleController* MBattleController() const;
  MBattleUIWidgetInfoCtrl* mBattleUiWidgetInfoCtrl() const;

  void Awake() override;
  void Start() override;
  void Update() override;
  void Init(BattleController* battleController) override;
  void OnClickStart() override;

  void OnMove(engine::Vector2 vec);
  void OnStay(engine::Vector2 vec);
  void OnStop(engine::Vector2 vec);
  void OnClickAttack();
  void OnClickSkill();
  // Menu (a pad's Start) opens the settings as the top bar's button does.
  bool OnMenuKey(engine::MenuKey key) override;

  void ShowBattleTips(const std::string& tipsId, int priority, const std::string& content);
  void ShowBattleTips(const std::string& tipsId, const std::string& content, float time, int priority);
  void HideBattleTips(const std::string& tipsId);
  void ShowArrow(engine::Vector3 playerPos, engine::Vector3 targetPosition);
  void HideArrow();

  void OnBattleStart() override;
  void UpdateWeight(RoleEntity* role, float weight) override;
  void HidePlayerInfo(RoleEntity* role) override;
  void OnTimeOut() override;
  void OnTriggerBoss() override;
  NumInfoUi* AddNumInfo(int itemScore, engine::Transform* itemTransform, engine::Vector3 targetUVPos, bool moveUp,
                        bool follow) override;

 private:
  IMBattleUI* battleUIListener() const;
  void RefreshTime();
  void ShowNearEnemyWeights();
  // In front of the level's camera, so that it shows on the screen at all.
  bool InLevelView(engine::Vector3 worldPos) const;
  void ShowWeight(RoleEntity* role, float weight, engine::Vector3 offset);

  engine::Ref<engine::Component> m_BattleUIListener;  // an IMBattleUI
  std::set<std::uint64_t> m_LabelledEnemies;          // node ids
};
