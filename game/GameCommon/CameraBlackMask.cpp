/*
 * Fades the "_Color" of the mask's renderer between black at half opacity and fully transparent
 * black. Showing and hiding both go through FadeTo and differ only in curve, end alpha and time.
 */
#include "GameCommon/CameraBlackMask.h"

#include "Common/RendererAnim.h"
#include "engine/core/Node.h"
#include "engine/core/ReflectionJson.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"

ENGINE_REGISTER_COMPONENT(CameraBlackMask) {
  ENGINE_FIELD(fadeInTime);
  ENGINE_FIELD(fadeOutTime);
  ENGINE_FIELD(fadeInCurve);
  ENGINE_FIELD(fadeOutCurve);
}

RendererAnim* CameraBlackMask::rendererAnim() {
  // Kept after the first call, so later fades reuse one animator instead of adding another
  // component.
  if (!m_RenderAnim) m_RenderAnim = node()->AddComponent<RendererAnim>();
  return m_RenderAnim.get();
}

void CameraBlackMask::Awake() {
  ShowHideObject::Awake();
  // Looked up on the mask's own node, so the renderer has to sit there.
  render = node()->GetComponent<engine::Renderer>();
}

void CameraBlackMask::_Show(Action onEnd) { FadeTo(fadeInCurve, 0.5f, fadeInTime, std::move(onEnd)); }

void CameraBlackMask::_Hide(Action onEnd) { FadeTo(fadeOutCurve, 0.0f, fadeOutTime, std::move(onEnd)); }

void CameraBlackMask::FadeTo(const engine::AnimationCurve& curve, float alpha, float time, Action onEnd) {
  static const int colorId = engine::Material::PropertyToID("_Color");
  RendererAnim* anim = rendererAnim();
  anim->SetCurve(curve);
  anim->ColorAnim(render.get(), colorId, engine::Color(0.0f, 0.0f, 0.0f, alpha), time, std::move(onEnd));
}
