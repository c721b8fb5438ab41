#pragma once
// A small viewer scene with its own camera that draws one role model into a texture for a menu.
// The player turns the model by dragging; a short tap plays the model's show animation.
#include "Common/RendererAnim.h"
#include "Common/RoleCtrl.h"
#include "engine/core/Component.h"
#include "engine/core/Node.h"
#include "engine/core/Object.h"
#include "engine/core/Reflection.h"
#include "engine/core/Sequence.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/PointerEvents.h"

#include <functional>
#include <memory>

class ModelShowScene : public engine::Component {
  ENGINE_COMPONENT(ModelShowScene, engine::Component)
 public:
  static constexpr int NoPointerId = -100;
  static constexpr float rotateSpeed = 1.0f;
  // Held at most this long (seconds), a press counts as a tap.
  static constexpr float kTapTime = 0.3f;
  static constexpr float kBackgroundFadeTime = 0.4f;

  bool SceneWithBG = true;
  engine::Ref<engine::SpriteRenderer> bg;
  engine::Ref<engine::Transform> modelsParent;
  engine::Ref<engine::Camera> m_Camera;
  engine::Vector3 defaultCamRotation{-2.85f, 180.0f, 0.0f};
  engine::Vector3 defaultCamPosition{0.0f, 0.7f, 3.9f};

  int m_Id = 0;
  int m_SkinIndex = 0;
  std::shared_ptr<engine::RenderTexture> m_RenderTex;
  engine::Ref<RoleCtrl> _mRole;
  float touchTimer = 0;
  engine::Vector2 lastMousePos{0.0f};
  engine::Ref<RendererAnim> _mRendererAnim;

  // Made on first use: the screen's size with a background, else 1024 x 1024.
  const std::shared_ptr<engine::RenderTexture>& renderTex();
  RoleCtrl* role() const { return _mRole.get(); }

  void Init(int roleId, int skinIndex);
  // `soundOn` and `effectOn` are accepted for the menus that pass them; the viewer plays neither.
  void Init(int roleId, int skinIndex, std::shared_ptr<engine::RenderTexture> renderTexture, bool soundOn,
            bool effectOn);
  void Init(int roleId, int skinIndex, std::shared_ptr<engine::RenderTexture> renderTexture, bool soundOn,
            bool effectOn, engine::Vector3 camRotation, engine::Vector3 camPosition);
  // Shows an object made elsewhere in place of a role.
  void ShowGo(engine::Node* object);
  // Fades the role out over `time` seconds, then removes it and calls `onEnd` (at once without a role).
  void Release(float time, std::function<void()> onEnd);

  // The touch area's pointer events, relayed by the raw image that shows the texture.
  void OnPointerDown(const engine::PointerEventData& e);
  void OnDrag(const engine::PointerEventData& e);
  void OnPointerUp(const engine::PointerEventData& e);

  void Awake() override;
  void Update() override;

 private:
  RendererAnim* rendererAnim();
  void PointCameraAtTexture();
  engine::Sequence FadeInBackground();

  int m_PointerId = NoPointerId;
};
