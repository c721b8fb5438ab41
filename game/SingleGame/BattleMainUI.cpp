/*
 * Drives the HUD's switch between its home and battle object sets and links the panel to the
 * battle controller, the floating-number widgets and a listener. Awake shows the home set, and
 * OnClickStart starts the battle before swapping to the battle set. The other buttons do nothing
 * themselves but pass the click to the listener. Widgets, labels, cameras and the listener may
 * each be absent, in which case the step that needs them is skipped.
 */
#include "SingleGame/BattleMainUI.h"

#include "GameCommon/BattleUIWidgetInfoController.h"
#include "SingleGame/Battle3DScene.h"
#include "SingleGame/BattleController.h"
#include "SingleGame/BattleSceneViewController.h"
#include "SingleGame/Game.h"
#include "SingleGame/GameUser.h"
#include "SingleGame/NumController.h"

#include "engine/core/Node.h"
#include "engine/core/ReflectionJson.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/ui/Text.h"

#include <fmt/format.h>

ENGINE_REGISTER_COMPONENT(BattleMainUI) {
  ENGINE_FIELD(m_BattleController);
  ENGINE_FIELD(numController);
  ENGINE_FIELD(m_BattleWidgetInfoController);
  ENGINE_FIELD(m_Level);
  ENGINE_FIELD(userName);
  ENGINE_FIELD(levelText);
  ENGINE_FIELD(battleObjs);
  ENGINE_FIELD(homeObjs);
}

BattleController* BattleMainUI::battleController() const { return m_BattleController.get(); }

// The number is stored even without a label, so level() stays right either way.
void BattleMainUI::set_level(int value) {
  m_Level = value;
  if (engine::Text* text = levelText.get()) text->SetText(fmt::format("Level {0}", value));
}

IBattleMainUI* BattleMainUI::uiListener() const { return dynamic_cast<IBattleMainUI*>(m_UiListener.get()); }

// The interface is cross-cast to a component for the weak reference, and uiListener casts it back.
// A listener that is not a component is stored as null, and its clicks are dropped.
void BattleMainUI::set_uiListener(IBattleMainUI* value) { m_UiListener = dynamic_cast<engine::Component*>(value); }

void BattleMainUI::Init(BattleController* battleController) {
  m_BattleController = battleController;
  if (battleController) set_level(battleController->level());
}

void BattleMainUI::OnClickStart() {
  BattleController* controller = battleController();
  if (!controller) return;
  controller->GameStart();
  ShowBattle();
  // The search for the screen begins at the parent, so a panel without one starts the battle with
  // no music call.
  if (engine::Node* parent = node()->parent()) {
    if (auto* screen = parent->GetComponentInParent<BattleSceneViewController>()) screen->PlayBattleMusic();
  }
}

void BattleMainUI::Awake() {
  PanelCommon::Awake();
  if (!m_BattleWidgetInfoController)
    m_BattleWidgetInfoController = node()->GetComponentInChildren<BattleUIWidgetInfoController>(true);
  ShowHome();
  // This blanks the text but not m_Level, so Init must come after Awake for the number to be
  // visible.
  if (engine::Text* text = levelText.get()) text->SetText(std::string());
}

void BattleMainUI::Start() {
  PanelCommon::Start();
  GameUser* user = Game::Instance() ? Game::Instance()->user() : nullptr;
  // Without a game or a user the label keeps the text it already has.
  if (engine::Text* text = userName.get(); text && user) text->SetText(user->name());
}

void BattleMainUI::Update() {
  PanelCommon::Update();
  const float now = engine::Time::realtimeSinceStartup();
  if (now - m_LastUpdateTime >= 0.5f) m_LastUpdateTime = now;
}

namespace {
// Entries whose node is gone are skipped.
void SetAllActive(const std::vector<engine::Ref<engine::Node>>& nodes, bool active) {
  for (const auto& n : nodes)
    if (engine::Node* node = n.get()) node->SetActive(active);
}
}  // namespace

// The home set is switched last, so a node listed in both sets ends up hidden here and shown after
// ShowHome.
void BattleMainUI::ShowBattle() {
  SetAllActive(battleObjs, true);
  SetAllActive(homeObjs, false);
}

void BattleMainUI::ShowHome() {
  SetAllActive(battleObjs, false);
  SetAllActive(homeObjs, true);
}

NumInfoUi* BattleMainUI::AddNumInfo(int showNum, engine::Transform* refer, engine::Vector3 targetUVPos, bool moveUp,
                                    bool follow) {
  BattleUIWidgetInfoController* widgets = m_BattleWidgetInfoController.get();
  return widgets ? widgets->AddNumInfo(showNum, refer, targetUVPos, moveUp, follow) : nullptr;
}

// The point goes from the level's world to the level camera's viewport, and from there to the UI
// camera's world. A point at the centre of the level view, viewport (0.5, 0.5), lands at the
// centre of the UI view. The offset is added last, so it is in UI world units. If either camera is
// missing the result is the zero vector, without the offset.
engine::Vector3 BattleMainUI::WorldPosToUICameraPos(engine::Vector3 worldPos, engine::Vector3 offset) const {
  BattleController* controller = battleController();
  Battle3DScene* scene = controller ? controller->battle3DScene() : nullptr;
  engine::Camera* levelCamera = scene ? scene->Camera() : nullptr;
  engine::Camera* uiCamera = levelCamera ? PanelCommon::uiCamera() : nullptr;
  if (!uiCamera) return engine::Vector3{};
  return uiCamera->ViewportToWorldPoint(levelCamera->WorldToViewportPoint(worldPos)) + offset;
}

void BattleMainUI::OnClickGoBack() {
  if (IBattleMainUI* listener = uiListener()) listener->OnClickGoBack();
}

void BattleMainUI::OnClickAdSkipLevel() {
  if (IBattleMainUI* listener = uiListener()) listener->OnClickAdSkipLevel();
}

void BattleMainUI::OnClickRestart() {
  if (IBattleMainUI* listener = uiListener()) listener->OnClickRestart();
}

void BattleMainUI::OnClickLevelList() {
  if (IBattleMainUI* listener = uiListener()) listener->OnClickLevelList();
}

void BattleMainUI::OnClickSetting() {
  if (IBattleMainUI* listener = uiListener()) listener->OnClickSetting();
}
