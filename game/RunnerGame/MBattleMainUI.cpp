/*
 * Turns pad and button input into calls on the IMBattleUI listener, and level events into changes
 * on the panel. Awake wires the buttons and the widget controller, Start wires the pad, and Init
 * reads the level's limit and context from the controller. The first pad move starts the run
 * through the controller, which calls back into OnBattleStart when this panel is its listener.
 * From then on Update polls the controller for the time left and for enemies that have come near,
 * while weight labels are handed to the widget controller together with a function that maps world
 * points onto this panel.
 */
#include "RunnerGame/MBattleMainUI.h"

#include "Common/ResourceManager.h"
#include "EngineUtilities/DoActionDelay.h"
#include "EngineUtilities/Extensions.h"
#include "GameCommon/BattleAttackBtn.h"
#include "GameCommon/BattleTipsCtrl.h"
#include "GameCommon/BattleUIArrow.h"
#include "GameCommon/GameTipsCtrl.h"
#include "GameCommon/JoyPad.h"
#include "GameCommon/SpriteNum.h"
#include "RunnerGame/BossEntity.h"
#include "RunnerGame/EnemyEntity.h"
#include "RunnerGame/FeverProgressUI.h"
#include "RunnerGame/MBattleController.h"
#include "RunnerGame/MBattleUIWidgetInfoCtrl.h"
#include "RunnerGame/PlayerEntity.h"
#include "SDKTools/PublisherSDK.h"
#include "SingleGame/Battle3DScene.h"
#include "SingleGame/Game.h"

#include "engine/base/Log.h"
#include "engine/core/Node.h"
#include "engine/core/ReflectionJson.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

#include <fmt/format.h>

ENGINE_REGISTER_COMPONENT(MBattleMainUI) {
  ENGINE_FIELD(gameTimeText);
  ENGINE_FIELD(joyPad);
  ENGINE_FIELD(m_TipsCtrl);
  ENGINE_FIELD(tipsText);
  ENGINE_FIELD(gameTips);
  ENGINE_FIELD(battleAttackBtn);
  ENGINE_FIELD(startBtn);
  ENGINE_FIELD(finger);
  ENGINE_FIELD(extraText);
  ENGINE_FIELD(feverProgressUI);
  ENGINE_FIELD(settingBtn);
  ENGINE_FIELD(levelListBtn);
}

IBattleMainUI* MBattleMainUI::uiListener() const { return dynamic_cast<IBattleMainUI*>(m_BattleUIListener.get()); }

// A value that does not implement IMBattleUI clears the listener. It is stored as a component
// because that is what a Ref can hold, and the getters cast it back to the interface they need.
void MBattleMainUI::set_uiListener(IBattleMainUI* value) {
  m_BattleUIListener = dynamic_cast<IMBattleUI*>(value) ? dynamic_cast<engine::Component*>(value) : nullptr;
}

IMBattleUI* MBattleMainUI::battleUIListener() const { return dynamic_cast<IMBattleUI*>(m_BattleUIListener.get()); }

::MBattleController* MBattleMainUI::MBattleController() const {
  return dynamic_cast<::MBattleController*>(battleController());
}

MBattleUIWidgetInfoCtrl* MBattleMainUI::mBattleUiWidgetInfoCtrl() const {
  return dynamic_cast<MBattleUIWidgetInfoCtrl*>(m_BattleWidgetInfoController.get());
}

void MBattleMainUI::Awake() {
  BattleMainUI::Awake();
  // This replaces whatever the reflected field held with the control found among the children.
  m_TipsCtrl = node()->GetComponentInChildren<BattleTipsCtrl>(true);
  // The callbacks hold this reference and test it instead of using a bare this, so a call that
  // arrives after the panel is gone does nothing.
  engine::Ref<MBattleMainUI> self(this);
  if (battleAttackBtn)
    battleAttackBtn->onClick = [self] {
      if (self) self->OnClickAttack();
    };
  if (settingBtn)
    settingBtn->onClick.AddListener([self] {
      if (self) self->OnClickSetting();
    });
  if (levelListBtn)
    levelListBtn->onClick.AddListener([self] {
      if (self) self->OnClickLevelList();
    });
  if (finger) finger->SetActive(false);
  if (extraText) extraText->node()->SetActive(false);
  // The weight labels stay under the top bar.
  if (MBattleUIWidgetInfoCtrl* widgets = mBattleUiWidgetInfoCtrl()) {
    // LabelCeiling measures these nodes to find how high a label may go; widgets the scene leaves
    // unset are skipped.
    for (engine::Component* bar : std::initializer_list<engine::Component*>{
             levelText.get(), levelListBtn.get(), settingBtn.get(), gameTimeText.get(), feverProgressUI.get()})
      if (bar) widgets->keepLabelsBelow.emplace_back(bar->node());
    widgets->inView = [self](engine::Vector3 worldPos) { return self && self->InLevelView(worldPos); };
  }
  // The floating widgets sit where the level's points show on this panel.
  if (m_BattleWidgetInfoController)
    m_BattleWidgetInfoController->worldToUIPos = [self](engine::Vector3 worldPos, engine::Vector3 offset) {
      return self ? self->WorldPosToUICameraPos(worldPos, offset) : offset;
    };
}

void MBattleMainUI::Start() {
  BattleMainUI::Start();
  if (!joyPad) return;
  engine::Ref<MBattleMainUI> self(this);
  joyPad->onMove = [self](engine::Vector2 v) {
    if (self) self->OnMove(v);
  };
  joyPad->onStop = [self](engine::Vector2 v) {
    if (self) self->OnStop(v);
  };
  joyPad->onStay = [self](engine::Vector2 v) {
    if (self) self->OnStay(v);
  };
}

void MBattleMainUI::Update() {
  BattleMainUI::Update();
  // With 30 frames between refreshes the counter is updated twice a second at 60 frames per
  // second, which is enough for whole seconds.
  if (engine::Time::frameCount() % timeRefreshFrames == 0) RefreshTime();
  ShowNearEnemyWeights();
}

void MBattleMainUI::RefreshTime() {
  ::MBattleController* controller = MBattleController();
  // A counter that Init hid for a level without a limit is not updated.
  if (!gameTimeText || !gameTimeText->node()->activeInHierarchy() || !controller) return;
  gameTimeText->set_num(controller->timeLeft());
}

void MBattleMainUI::Init(BattleController* battleController) {
  BattleMainUI::Init(battleController);
  if (!battleController) return;
  if (gameTimeText) {
    // The counter is shown or hidden just here, so the controller's limit has to be set before
    // this call. A limit of 0 hides it.
    const int limit = battleController->limitTime();
    gameTimeText->node()->SetActive(limit > 0);
    if (limit > 0) gameTimeText->set_num(limit);
  }
  // Levels count from 1 and the tips from 0, so level 1 asks for tip 0.
  if (tipsText) tipsText->SetTips(level() - 1);
  if (feverProgressUI) {
    ::MBattleController* controller = MBattleController();
    // The gauge gets a null context when the controller is not the runner's.
    feverProgressUI->Init(controller ? controller->levelContext() : nullptr);
  }
}

// The level controller reports only the pet's weight; the enemies and the boss show theirs as the
// pet comes within range, so the player can tell which fights it wins without a crowd of labels at
// the horizon. Each enemy is labelled once; its label goes when it dies.
void MBattleMainUI::ShowNearEnemyWeights() {
  ::MBattleController* controller = MBattleController();
  PlayerEntity* pet = controller ? controller->me() : nullptr;
  if (!pet) return;
  const float petZ = pet->transform()->position().z;
  auto show = [&](EnemyEntity* enemy) {
    // With the pet at z 50, an enemy at 70 is labelled and one at 70.5 has to wait. Enemies
    // already behind the pet give a negative distance and pass the test too.
    if (!enemy || enemy->dead() || enemy->transform()->position().z - petZ > enemyInfoRange) return;
    // The insert fails for an id already in the set, so later frames stop here. The weight shown
    // is the one the enemy had when it came into range, unless UpdateWeight is called for it.
    if (!m_LabelledEnemies.insert(enemy->node()->instanceId()).second) return;
    ShowWeight(enemy, enemy->weight(), playerInfoOffset);
  };
  for (const auto& enemy : controller->enemyEntities()) show(enemy.get());
  // The boss is not in the enemy list, so it is offered separately; the lambda accepts null for a
  // level without one.
  show(controller->boss());
}

void MBattleMainUI::OnClickStart() {
  BattleController* controller = battleController();
  // A second start would restart the run's clock and the pet's fat and report the start again.
  if (!controller || controller->GameStarted()) return;
  controller->GameStart();
  // When this panel is the controller's listener, GameStart has already run ShowBattle through
  // OnBattleStart, so ShowBattle has to bear a second call. This one covers a panel that is not
  // the listener.
  ShowBattle();
}

void MBattleMainUI::OnMove(engine::Vector2 vec) {
  BattleController* controller = battleController();
  // The start comes before the move is passed on, so the touch that begins the run also steers in
  // the same call.
  if (controller && !controller->GameStarted()) OnClickStart();
  if (IMBattleUI* listener = battleUIListener()) listener->OnOptMove(vec);
}

void MBattleMainUI::OnStay(engine::Vector2 vec) {
  if (IMBattleUI* listener = battleUIListener()) listener->OnOptStay(vec);
}

void MBattleMainUI::OnStop(engine::Vector2) {
  if (IMBattleUI* listener = battleUIListener()) listener->OnOptStop();
}

void MBattleMainUI::OnClickAttack() {
  if (IMBattleUI* listener = battleUIListener()) listener->OnOptAttack();
}

bool MBattleMainUI::OnMenuKey(engine::MenuKey key) {
  // True is returned just when the settings button exists and took the press; any other key is
  // left to the caller.
  return key == engine::MenuKey::Menu && settingBtn && settingBtn->Press();
}

void MBattleMainUI::OnClickSkill() {
  if (IMBattleUI* listener = battleUIListener()) listener->OnOptSkill();
}

void MBattleMainUI::ShowBattleTips(const std::string& tipsId, int priority, const std::string& content) {
  if (m_TipsCtrl) m_TipsCtrl->ShowTips(tipsId, priority, content);
}

void MBattleMainUI::ShowBattleTips(const std::string& tipsId, const std::string& content, float time, int priority) {
  ShowBattleTips(tipsId, priority, content);
  engine::Ref<MBattleMainUI> self(this);
  // The id is copied into the callback because the reference passed in may be gone by the time the
  // delay ends.
  DoActionDelay::DelayAction(time, [self, tipsId] {
    if (self) self->HideBattleTips(tipsId);
  });
}

void MBattleMainUI::HideBattleTips(const std::string& tipsId) {
  if (m_TipsCtrl) m_TipsCtrl->HideTips(tipsId);
}

void MBattleMainUI::ShowArrow(engine::Vector3 playerPos, engine::Vector3 targetPosition) {
  // One arrow is kept in slot 0 and moved on later calls, so repeated calls do not pile up arrows.
  if (m_UIArrows.empty()) m_UIArrows.resize(1);
  engine::Ref<BattleUIArrow>& arrow = m_UIArrows[0];
  const engine::Vector3 d = targetPosition - playerPos;
  const float length = glm::length(d);
  // The aim point lies 10 units from the player towards the target: for a player at the origin and
  // a target at (3, 0, 4) the length is 5, the direction (0.6, 0, 0.8) and the point (6, 0, 8). A
  // target on the player's own spot gives a zero direction instead of a division by zero.
  const engine::Vector3 dir = length > 0.0f ? d / length : engine::Vector3(0.0f);
  const engine::Vector3 uiPos = WorldPosToUICameraPos(playerPos + dir * 10.0f, {0.0f, 200.0f, 0.0f});
  // A missing asset is reported by the resource manager (naming the path) and tried again next time.
  if (!arrow)
    if (auto pref = ResourceManager::Load<BattleUIArrow>(BattleUIArrow::TemplatePath)) arrow = pref.Instantiate(node());
  if (!arrow) return;
  arrow->SetTargetUIPos(uiPos);
  Extensions::SetUIPosition(dynamic_cast<engine::RectTransform*>(arrow->transform()),
                            WorldPosToUICameraPos(playerPos, {0.0f, -300.0f, 0.0f}));
}

void MBattleMainUI::HideArrow() {
  for (auto& arrow : m_UIArrows)
    if (arrow) world().Destroy(arrow->node());
  // Emptying the list makes the next ShowArrow create a new arrow.
  m_UIArrows.clear();
}

bool MBattleMainUI::InLevelView(engine::Vector3 worldPos) const {
  BattleController* controller = battleController();
  Battle3DScene* scene = controller ? controller->battle3DScene() : nullptr;
  engine::Camera* camera = scene ? scene->Camera() : nullptr;
  // The z of a viewport point is its depth before the camera. A point behind the camera would
  // still project to some x and y, so the depth is what is tested; a point off to the side still
  // counts as in view. Without a scene or camera the answer is false.
  return camera && camera->WorldToViewportPoint(worldPos).z > camera->nearClipPlane;
}

void MBattleMainUI::OnBattleStart() {
  ShowBattle();
  engine::log::Write(engine::LogLevel::Info, fmt::format("游戏开始 统计：{0}  ", Game::s_CurLevel()));
  PublisherSDK::GameStart(std::to_string(Game::s_CurLevel()));
  // The run begins with steering alone; OnTriggerBoss swaps the two controls.
  if (battleAttackBtn) battleAttackBtn->node()->SetActive(false);
  if (joyPad) joyPad->node()->SetActive(true);
}

void MBattleMainUI::UpdateWeight(RoleEntity* role, float weight) { ShowWeight(role, weight, playerInfoOffset); }

void MBattleMainUI::ShowWeight(RoleEntity* role, float weight, engine::Vector3 offset) {
  MBattleUIWidgetInfoCtrl* widgets = mBattleUiWidgetInfoCtrl();
  if (!widgets) return;
  // The label keeps the position function for as long as it lives, so the function must cope with
  // the panel going away first; it then returns the plain offset.
  engine::Ref<MBattleMainUI> self(this);
  widgets->ShowPlayerInfo(
      role, weight,
      [self](engine::Vector3 worldPos, engine::Vector3 offset) {
        return self ? self->WorldPosToUICameraPos(worldPos, offset) : offset;
      },
      offset);
}

void MBattleMainUI::HidePlayerInfo(RoleEntity* role) {
  if (MBattleUIWidgetInfoCtrl* widgets = mBattleUiWidgetInfoCtrl()) widgets->HidePlayerInfo(role);
}

void MBattleMainUI::OnTimeOut() {}

void MBattleMainUI::OnTriggerBoss() {
  if (battleAttackBtn) battleAttackBtn->node()->SetActive(true);
  // With the pad inactive, steering ends and the player's input comes through OnClickAttack.
  if (joyPad) joyPad->node()->SetActive(false);
  if (feverProgressUI) feverProgressUI->node()->SetActive(false);
}

NumInfoUi* MBattleMainUI::AddNumInfo(int itemScore, engine::Transform* itemTransform, engine::Vector3 targetUVPos,
                                     bool moveUp, bool follow) {
  // The base is named explicitly, since a plain call would come back to this override.
  return BattleMainUI::AddNumInfo(itemScore, itemTransform, targetUVPos, moveUp, follow);
}
