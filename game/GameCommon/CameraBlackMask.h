#pragma once
// A darkening overlay in front of the camera: showing fades its renderer's colour to half-black,
// hiding fades it back to clear.
#include "Common/ShowHideObject.h"
#include "engine/core/Object.h"
#include "engine/math/AnimationCurve.h"

namespace engine {
class Renderer;
}
class RendererAnim;

class CameraBlackMask : public ShowHideObject {
  ENGINE_COMPONENT(CameraBlackMask, ShowHideObject)
 public:
  // Added to the mask's node on first use.
  RendererAnim* rendererAnim();

  void Awake() override;
  void _Show(Action onEnd) override;
  void _Hide(Action onEnd) override;

 private:
  void FadeTo(const engine::AnimationCurve& curve, float alpha, float time, Action onEnd);

  engine::Ref<engine::Renderer> render;
  engine::Ref<RendererAnim> m_RenderAnim;

 public:
  float fadeInTime = 0.2f;
  float fadeOutTime = 0.2f;
  engine::AnimationCurve fadeInCurve = engine::AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
  engine::AnimationCurve fadeOutCurve = engine::AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
};
