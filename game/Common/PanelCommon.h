#pragma once
// Base of the screens' panels: a canvas on the shared UI camera at the 1080 x 1920 reference
// resolution, an optional dimming background and second layer, and fades in and out.
#include "Common/UIAnimTools.h"
#include "engine/input/MenuKeys.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"

#include <string>
#include <vector>

class ViewController;

class PanelCommon : public engine::Component {
  ENGINE_COMPONENT(PanelCommon, engine::Component)
 public:
  static constexpr int uiCameraLayer = 5;
  static constexpr int uiFXCameraLayer = 6;
  static constexpr int secondUICameraLayer = 7;
  static constexpr int defaultUIWidth = 1080;
  static constexpr int defaultUIHeight = 1920;

  engine::Ref<engine::Camera> secondLayerUICam;
  engine::Ref<engine::Canvas> m_UICanvas;
  engine::Ref<engine::Canvas> m_SecondUICanvas;
  bool showBackground = false;
  float backgroundAlpha = 0.75f;
  float showAnimTime = 0.2f;
  float hideAnimTime = 0.4f;
  bool showDefaultFadeIn = true;
  engine::AnimationCurve showAnimCurve = engine::AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
  engine::AnimationCurve hideAnimCurve = engine::AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
  engine::Ref<engine::Node> uiSecondLayer;
  engine::Ref<UIAnimTools> MUiAnimTools;

  // The shared cameras, created on first read and kept for the rest of the run.
  static engine::Camera* uiCamera();
  static void set_uiCamera(engine::Camera* value) { s_UICam = value; }
  static engine::Camera* uiFXCamera();
  static void set_uiFXCamera(engine::Camera* value) { s_UIFXCam = value; }
  static engine::Camera* NewUICamera(int width, int height, int depth, int layerMask, const std::string& name);
  static void InitUICanvas(engine::Canvas* canvas, engine::Camera* camera, int width, int height);

  int layer() const { return m_layer; }
  void set_layer(int value);

  void Awake() override;
  void Start() override;
  // Hands a pressed screen key to OnMenuKey when this is the front panel.
  void Update() override;
  // The screen keys (Submit, Cancel, Menu) go to the front panel only; true when it acted on the
  // key, which then counts as used (Escape left unused quits the window).
  virtual bool OnMenuKey(engine::MenuKey) { return false; }
  // Active, taking input, and drawn over every other such panel (overlays over camera canvases,
  // then the higher sorting order, then the one later in the tree).
  bool IsFrontPanel() const;
  // Keys reach `widget`: it is on the front panel, or on no panel at all.
  static bool KeysReach(const engine::Component& widget);
  // Whether the panel is there for keys at all while it is active (a dialog that stays around hidden is not).
  virtual bool takesKeys() const { return true; }
  virtual void PlayShowAnim();
  virtual void PlayHideAnim();
  virtual void OnShowAnimEnd() {}
  virtual void OnHideAnimEnd() {}
  virtual void GoBackToView() {}
  void OnDisable() override;
  void OnDestroy() override;

  void CreateBackground();
  void GoBack() { GoBackToView(); }
  void BlockInteract();
  void ReleaseBlock();
  bool blocked() const { return static_cast<bool>(m_BlockEventUI); }
  void SetViewController(ViewController* controller);

 protected:
  // The alphas the panel's graphics were authored with, recorded before the fade-in.
  void CaptureAlphas();

  int m_layer = 0;
  std::vector<float> m_ImgAlphas;
  std::vector<float> m_TextAlphas;
  std::vector<float> m_RawImgAlphas;
  engine::Ref<engine::Node> m_BlackBG;
  engine::Ref<engine::Text> m_BlockEventUI;
  engine::Ref<ViewController> m_Controller;

 private:
  static inline engine::Ref<engine::Camera> s_UICam;
  static inline engine::Ref<engine::Camera> s_UIFXCam;
};

// The one layout operation of the framework.
struct UIUtility {
  // Fills the parent exactly: anchors (0, 0) to (1, 1), no insets.
  static void SetUIStretchAll(engine::RectTransform* rect);
};
