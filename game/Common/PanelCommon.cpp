/*
 * Sets up a panel's canvas and camera, fades its graphics and decides which panel receives menu
 * keys. Awake builds the canvas, the optional second layer and the background; Start then records
 * the alphas, fades in and places the second layer beside the panel. The second layer has its own
 * camera and canvas outside the panel's node, so OnDisable and OnDestroy handle it separately.
 * Update offers pressed keys to OnMenuKey if IsFrontPanel picks this panel from those under the
 * world's roots.
 */
#include "Common/PanelCommon.h"

#include "Common/ViewController.h"
#include "Common/ViewControllerNav.h"
#include "EngineUtilities/ComponentExt.h"
#include "engine/core/ReflectionJson.h"
#include "engine/core/Screen.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"

ENGINE_REGISTER_COMPONENT(PanelCommon) {
  f("secondLayerUICam", &PanelCommon::secondLayerUICam);
  f("m_UICanvas", &PanelCommon::m_UICanvas);
  f("m_SecondUICanvas", &PanelCommon::m_SecondUICanvas);
  f("showBackground", &PanelCommon::showBackground);
  f("backgroundAlpha", &PanelCommon::backgroundAlpha);
  f("showAnimTime", &PanelCommon::showAnimTime);
  f("hideAnimTime", &PanelCommon::hideAnimTime);
  f("showDefaultFadeIn", &PanelCommon::showDefaultFadeIn);
  f("showAnimCurve", &PanelCommon::showAnimCurve);
  f("hideAnimCurve", &PanelCommon::hideAnimCurve);
  f("uiSecondLayer", &PanelCommon::uiSecondLayer);
  f("MUiAnimTools", &PanelCommon::MUiAnimTools);
  f("m_layer", &PanelCommon::m_layer);
}

namespace {

int UILayer() { return engine::LayerMask::NameToLayer("UI"); }

}  // namespace

void UIUtility::SetUIStretchAll(engine::RectTransform* rect) {
  if (!rect) return;
  rect->SetAnchorMin({0.0f, 0.0f});
  rect->SetAnchorMax({1.0f, 1.0f});
  rect->SetOffsetMin({0.0f, 0.0f});
  rect->SetOffsetMax({0.0f, 0.0f});
}

engine::Camera* PanelCommon::uiCamera() {
  if (!s_UICam) s_UICam = NewUICamera(defaultUIWidth, defaultUIHeight, uiCameraLayer, 1 << UILayer(), "UICamera");
  return s_UICam.get();
}

engine::Camera* PanelCommon::uiFXCamera() {
  if (!s_UIFXCam)
    s_UIFXCam = NewUICamera(defaultUIWidth, defaultUIHeight, uiFXCameraLayer,
                            1 << engine::LayerMask::NameToLayer("TransparentFX"), "UIFXCamera");
  return s_UIFXCam.get();
}

engine::Camera* PanelCommon::NewUICamera(int width, int height, int depth, int layerMask, const std::string& name) {
  engine::Node* node = engine::Node::Create(name);
  auto* camera = node->AddComponent<engine::Camera>();
  camera->orthographic = true;
  // Orthographic size is half the view height: 1920 gives 960, so one world unit matches one
  // reference pixel. The position below centres the view at (540, 960).
  camera->orthographicSize = static_cast<float>(height / 2);
  node->transform()->SetPosition({width / 2.0f, height / 2.0f, 10.0f});
  node->transform()->SetRotation(engine::Quaternion(1.0f, 0.0f, 0.0f, 0.0f));
  camera->backgroundColor = engine::color::Black;
  // Clearing only depth keeps what cameras drawn earlier put on the screen; a colour clear would
  // cover it with the black background.
  camera->clearFlags = engine::CameraClearFlags::Depth;
  camera->depth = static_cast<float>(depth);
  camera->cullingMask = layerMask;
  return camera;
}

void PanelCommon::InitUICanvas(engine::Canvas* canvas, engine::Camera* camera, int width, int height) {
  if (!canvas) return;
  canvas->renderMode = engine::RenderMode::ScreenSpaceCamera;
  canvas->worldCamera = camera ? camera->node() : nullptr;
  engine::Node* node = canvas->node();
  node->SetLayer(UILayer());
  auto* scaler = GetOrAddComponent<engine::CanvasScaler>(node);
  scaler->uiScaleMode = engine::ScaleMode::ScaleWithScreenSize;
  scaler->referenceResolution = {static_cast<float>(width), static_cast<float>(height)};
  const float ratio = static_cast<float>(engine::Screen::width()) / static_cast<float>(engine::Screen::height());
  // Wide screens scale by height, others by width: 1080 x 1920 has ratio 0.5625 and matches width,
  // 2400 x 1080 has about 2.22 and matches height.
  scaler->matchWidthOrHeight = ratio >= 1.7777778f ? 1.0f : 0.0f;
  GetOrAddComponent<engine::GraphicRaycaster>(node);
}

void PanelCommon::set_layer(int value) {
  m_layer = value;
  if (m_UICanvas) m_UICanvas->sortingOrder = value;
}

void PanelCommon::Awake() {
  engine::Component::Awake();
  if (!MUiAnimTools) MUiAnimTools = GetOrAddComponent<UIAnimTools>(node());
  if (!m_UICanvas) m_UICanvas = GetOrAddComponent<engine::Canvas>(node());
  InitUICanvas(m_UICanvas.get(), uiCamera(), defaultUIWidth, defaultUIHeight);
  if (uiSecondLayer) {
    secondLayerUICam =
        NewUICamera(defaultUIWidth, defaultUIHeight, secondUICameraLayer, 1 << UILayer(), "SecondLayerUICamera");
    engine::Node* layerNode = world().CreateUINode("SecondLayer");
    m_SecondUICanvas = layerNode->AddComponent<engine::Canvas>();
    InitUICanvas(m_SecondUICanvas.get(), secondLayerUICam.get(), defaultUIWidth, defaultUIHeight);
    m_SecondUICanvas->sortingOrder = 99;
    uiSecondLayer->SetParent(layerNode, false);
    UIUtility::SetUIStretchAll(uiSecondLayer->rectTransform());
    uiSecondLayer->transform()->SetLocalScale({1.0f, 1.0f, 1.0f});
  }
  // Made before Start calls CaptureAlphas, so backgroundAlpha is already set on the image when the
  // alphas are recorded.
  if (showBackground) CreateBackground();
}

void PanelCommon::Start() {
  engine::Component::Start();
  if (showDefaultFadeIn) {
    // Capture must come first: PlayShowAnim sets the graphics to alpha 0, and a later capture
    // would record those zeros as the fade's goal.
    CaptureAlphas();
    PlayShowAnim();
  }
  engine::Node* owner = m_Controller ? m_Controller->node() : node()->parent();
  if (secondLayerUICam) secondLayerUICam->node()->SetParent(owner, true);
  if (m_SecondUICanvas) m_SecondUICanvas->node()->SetParent(owner, true);
}

void PanelCommon::CaptureAlphas() { UIAnimTools::GetImgTxtAlpha(node(), m_ImgAlphas, m_TextAlphas, m_RawImgAlphas); }

// Fades from 0 to the captured alphas, so CaptureAlphas must have run; Start does that only when
// showDefaultFadeIn is set. Without MUiAnimTools it returns and OnShowAnimEnd is not called.
void PanelCommon::PlayShowAnim() {
  if (!MUiAnimTools) return;
  MUiAnimTools->InitCurve(showAnimCurve);
  UIAnimTools::SetImgTxtAlpha(node(), 0.0f);
  // The callback holds a Ref and tests it, because the panel may be destroyed before the fade
  // ends.
  engine::Ref<PanelCommon> self(this);
  MUiAnimTools->UIAlpha(
      node(), m_ImgAlphas, m_TextAlphas, m_RawImgAlphas, showAnimTime,
      [self] {
        if (self) self->OnShowAnimEnd();
      },
      UIAnimTools::EaseType::Curve);
}

// Fades to 0, then calls OnHideAnimEnd. This method leaves the node active, so hiding or removing
// it is up to that hook, which an early return here skips.
void PanelCommon::PlayHideAnim() {
  if (destroyed() || !node()->rectTransform() || !MUiAnimTools) return;
  MUiAnimTools->InitCurve(hideAnimCurve);
  engine::Ref<PanelCommon> self(this);
  MUiAnimTools->UIAlpha(
      node(), 0.0f, hideAnimTime,
      [self] {
        if (self) self->OnHideAnimEnd();
      },
      UIAnimTools::EaseType::Curve);
}

void PanelCommon::CreateBackground() {
  engine::Node* black = world().CreateUINode("black", node());
  black->SetLayer(node()->parent() ? node()->parent()->layer() : UILayer());
  black->transform()->SetAsFirstSibling();
  black->transform()->SetLocalScale({1.0f, 1.0f, 1.0f});
  engine::RectTransform* rect = black->rectTransform();
  UIUtility::SetUIStretchAll(rect);
  rect->SetAnchoredPosition3D({rect->anchoredPosition().x, rect->anchoredPosition().y, 10.0f});
  black->AddComponent<engine::Image>()->SetColor({0.0f, 0.0f, 0.0f, backgroundAlpha});
  m_BlackBG = black;
}

void PanelCommon::BlockInteract() {
  // One blocker at a time: a second call changes nothing, and one ReleaseBlock undoes any number
  // of calls.
  if (m_BlockEventUI) return;
  engine::Node* block = world().CreateUINode("Block", node());
  block->transform()->SetAsLastSibling();
  UIUtility::SetUIStretchAll(block->rectTransform());
  m_BlockEventUI = block->AddComponent<engine::Text>();
}

void PanelCommon::ReleaseBlock() {
  if (m_BlockEventUI) world().Destroy(m_BlockEventUI->node());
  // Cleared at once, so blocked() turns false without waiting for the node's destruction to take
  // effect.
  m_BlockEventUI = nullptr;
}

void PanelCommon::SetViewController(ViewController* controller) {
  m_Controller = controller;
  if (!controller) return;
  // The position in the navigation becomes the sorting order, so a view with a higher index draws
  // over one with a lower index.
  if (ViewControllerNav* nav = controller->parentNav()) set_layer(nav->GetIndex(controller));
}

void PanelCommon::OnDisable() {
  // This node is not a child of the panel, so deactivating the panel alone would leave it showing.
  if (m_SecondUICanvas) m_SecondUICanvas->node()->SetActive(false);
  engine::Component::OnDisable();
}

void PanelCommon::OnDestroy() {
  if (secondLayerUICam) {
    secondLayerUICam->SetEnabled(false);
    world().Destroy(secondLayerUICam->node());
  }
  if (m_SecondUICanvas) world().Destroy(m_SecondUICanvas->node());
  engine::Component::OnDestroy();
}

void PanelCommon::Update() {
  engine::Component::Update();
  auto& input = engine::InputSystem::Of(world());
  for (engine::MenuKey key : {engine::MenuKey::Submit, engine::MenuKey::Cancel, engine::MenuKey::Menu}) {
    // The front test is repeated for each pressed key, since OnMenuKey may close or block this
    // panel before the next key.
    if (!engine::MenuKeyDown(input, key) || !IsFrontPanel()) continue;
    if (OnMenuKey(key)) engine::UseMenuKey(input, key);
  }
}

namespace {
// A panel that takes keys now: shown, and not blocked during a transition.
bool TakesKeys(const PanelCommon& panel) {
  return panel.enabled() && panel.node()->activeInHierarchy() && !panel.blocked() && panel.takesKeys();
}

// Draw order of a panel's canvas: overlays over camera canvases, then the sorting order.
std::pair<int, int> DrawRank(const PanelCommon& panel) {
  const engine::Canvas* canvas = panel.m_UICanvas ? panel.m_UICanvas.get() : engine::Canvas::NearestTo(panel.node());
  if (!canvas) return {0, 0};
  return {canvas->renderMode == engine::RenderMode::ScreenSpaceOverlay ? 1 : 0, canvas->sortingOrder};
}
}  // namespace

bool PanelCommon::KeysReach(const engine::Component& widget) {
  const PanelCommon* panel = widget.node()->GetComponentInParent<PanelCommon>();
  return !panel || panel->IsFrontPanel();
}

bool PanelCommon::IsFrontPanel() const {
  if (!TakesKeys(*this)) return false;
  // Panels are few; this runs only on the frame a screen key goes down.
  const PanelCommon* front = nullptr;
  // The rank compares the render mode first: {1, 0} beats {0, 99}. On equal ranks >= lets the
  // later panel in the walk replace the earlier one. Blocked panels are left out, so the panel
  // behind one can become the front.
  for (const auto& root : world().roots())
    for (PanelCommon* panel : root->GetComponentsInChildren<PanelCommon>())
      if (TakesKeys(*panel) && (!front || DrawRank(*panel) >= DrawRank(*front))) front = panel;
  return front == this;
}
