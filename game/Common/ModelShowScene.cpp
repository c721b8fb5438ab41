/*
 * Keeps one role model under modelsParent and renders it through the viewer's camera into a
 * texture. Awake finds the camera and starts the background fade; Init then poses the camera,
 * binds the texture and swaps the model, and Release lets the model go. The pointer handlers
 * follow a single pointer id, and touchTimer decides on release whether the press was a tap.
 */
#include "Common/ModelShowScene.h"

#include "Common/RendererAnim.h"
#include "Common/ResourceManager.h"
#include "Common/RoleCtrl.h"
#include "Common/RolePerformance.h"
#include "EngineUtilities/ComponentExt.h"
#include "EngineUtilities/DoActionDelay.h"
#include "engine/core/ReflectionJson.h"
#include "engine/core/Screen.h"
#include "engine/core/World.h"
#include "engine/math/Quaternion.h"

ENGINE_REGISTER_COMPONENT(ModelShowScene) {
  ENGINE_FIELD(SceneWithBG);
  ENGINE_FIELD(bg);
  ENGINE_FIELD(modelsParent);
  ENGINE_FIELD(m_Camera);
  ENGINE_FIELD(defaultCamRotation);
  ENGINE_FIELD(defaultCamPosition);
}

void ModelShowScene::Awake() {
  Component::Awake();
  if (!m_Camera) m_Camera = node()->GetComponentInChildren<engine::Camera>(true);
  if (bg) {
    bg->color = engine::Color(1, 1, 1, 0);
    StartSequence(FadeInBackground());
  }
}

// Advances once per frame until the alpha reaches 1: with 0.4 s in total, 0.1 s elapsed gives
// 0.25. The loop tests bg again after each wait, so the fade ends if the sprite is gone.
engine::Sequence ModelShowScene::FadeInBackground() {
  float t = 0;
  while (bg) {
    t += engine::Time::deltaTime();
    bg->color.a = engine::mathf::Clamp01(t / kBackgroundFadeTime);
    if (t >= kBackgroundFadeTime) co_return;
    co_await engine::WaitNextFrame{};
  }
}

void ModelShowScene::Update() {
  Component::Update();
  if (m_PointerId != NoPointerId) touchTimer += engine::Time::deltaTime();
}

const std::shared_ptr<engine::RenderTexture>& ModelShowScene::renderTex() {
  if (!m_RenderTex) {
    // Colour and depth come with every render texture.
    m_RenderTex = SceneWithBG
                      ? std::make_shared<engine::RenderTexture>(engine::Screen::width(), engine::Screen::height())
                      : std::make_shared<engine::RenderTexture>(1024, 1024);
  }
  return m_RenderTex;
}

RendererAnim* ModelShowScene::rendererAnim() {
  if (!_mRendererAnim) _mRendererAnim = GetOrAddComponent<RendererAnim>(node());
  return _mRendererAnim.get();
}

void ModelShowScene::PointCameraAtTexture() {
  if (m_Camera) m_Camera->targetTexture = renderTex();
}

void ModelShowScene::Init(int roleId, int skinIndex) { Init(roleId, skinIndex, nullptr, false, false); }

void ModelShowScene::Init(int roleId, int skinIndex, std::shared_ptr<engine::RenderTexture> renderTexture, bool soundOn,
                          bool effectOn) {
  Init(roleId, skinIndex, std::move(renderTexture), soundOn, effectOn, defaultCamRotation, defaultCamPosition);
}

void ModelShowScene::Init(int roleId, int skinIndex, std::shared_ptr<engine::RenderTexture> renderTexture, bool soundOn,
                          bool effectOn, engine::Vector3 camRotation, engine::Vector3 camPosition) {
  (void)soundOn;
  (void)effectOn;
  m_Id = roleId;
  m_SkinIndex = skinIndex;
  // A null texture keeps the one already held, or lets renderTex() make one. This has to precede
  // PointCameraAtTexture, which binds whatever is held at that moment.
  if (renderTexture) m_RenderTex = std::move(renderTexture);
  if (m_Camera) {
    m_Camera->transform()->SetLocalEulerAngles(camRotation);
    m_Camera->transform()->SetLocalPosition(camPosition);
  }
  PointCameraAtTexture();
  if (_mRole) world().Destroy(_mRole->node());
  // Cleared before loading, so a template that yields no role leaves the pointer handlers with
  // nothing to act on.
  _mRole = nullptr;
  engine::Node* parent = modelsParent ? modelsParent->node() : node();
  RoleCtrl* rc = ResourceManager::LoadRoleTemplate(roleId).Instantiate(parent);
  if (!rc) return;
  _mRole = rc;
  rc->InitSkin(skinIndex);
  rc->node()->AddComponent<RolePerformance>();
}

void ModelShowScene::ShowGo(engine::Node* object) {
  PointCameraAtTexture();
  if (!object) return;
  object->transform()->SetParent(modelsParent ? modelsParent.get() : transform(), false);
  object->transform()->SetLocalPosition(engine::Vector3(0.0f));
}

void ModelShowScene::Release(float time, std::function<void()> onEnd) {
  if (!_mRole) {
    if (onEnd) onEnd();
    return;
  }
  const int color = engine::Material::PropertyToID("_Color");
  for (engine::Renderer* r : _mRole->node()->GetComponentsInChildren<engine::Renderer>(true))
    rendererAnim()->ColorAnim(r, color, engine::Color(1, 1, 1, 0), time, nullptr);
  engine::Ref<engine::Node> shown = _mRole->node();
  // From here drags and taps no longer reach the fading model, and a new Init does not destroy it;
  // the delayed action below removes it.
  _mRole = nullptr;
  // The action does not capture the viewer, and it tests the node, which may be destroyed earlier;
  // onEnd is called either way.
  DoActionDelay::DelayAction(time, [shown, onEnd = std::move(onEnd)] {
    if (shown) shown->world().Destroy(shown.get());
    if (onEnd) onEnd();
  });
}

void ModelShowScene::OnPointerDown(const engine::PointerEventData& e) {
  // The latest press takes over: events of an earlier pointer then fail the id checks in OnDrag
  // and OnPointerUp.
  m_PointerId = e.pointerId;
  touchTimer = 0;
  lastMousePos = e.position;
}

void ModelShowScene::OnDrag(const engine::PointerEventData& e) {
  if (e.pointerId != m_PointerId) return;
  // Above kTapTime (0.3), so releasing after a drag never plays the show animation.
  touchTimer = 1;
  // Moving from x = 100 to x = 110 gives dx = 10, a turn of -10 about y at rotateSpeed 1.
  const float dx = e.position.x - lastMousePos.x;
  lastMousePos = e.position;
  if (_mRole && _mRole->roleAnim())
    _mRole->roleAnim()->transform()->Rotate(engine::Vector3(0.0f, -dx * rotateSpeed, 0.0f));
}

void ModelShowScene::OnPointerUp(const engine::PointerEventData& e) {
  if (e.pointerId != m_PointerId) return;
  m_PointerId = NoPointerId;
  if (touchTimer < kTapTime && _mRole && _mRole->roleAnim())
    _mRole->roleAnim()->PlayAnim(_mRole->roleAnim()->defaultShowAnim);
}
