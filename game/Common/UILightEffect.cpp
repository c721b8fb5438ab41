/*
 * Starts a sweep of the highlight band every fixed number of frames and moves the band through the
 * material's _CenterOffset from -1 to 1. Awake settles which material is used, Update counts the
 * frames, and Sweep runs as a sequence beside it.
 */
#include "Common/UILightEffect.h"

#include "UtilityShared/GameDebug.h"
#include "engine/core/Node.h"
#include "engine/core/ReflectionJson.h"
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>

ENGINE_REGISTER_COMPONENT(UILightEffect) {
  ENGINE_FIELD(material);
  ENGINE_FIELD(centerOffset);
  ENGINE_FIELD(angle);
  ENGINE_FIELD(range);
  ENGINE_FIELD(soft);
  ENGINE_FIELD(period);
  ENGINE_FIELD(flashTime);
}

void UILightEffect::Awake() {
  engine::Component::Awake();
  auto* image = GetComponent<engine::Image>();
  if (image) {
    if (!material && image->material()) image->SetMaterial(std::make_shared<engine::Material>(kShader));
    // Taken from the image in either case, so the values below and the sweep go to the material
    // the image holds.
    material = image->material();
  }
  if (!material) return;
  material->SetFloat("_Angle", angle);
  material->SetFloat("_Range", range);
  material->SetFloat("_Soft", soft);
}

void UILightEffect::Update() {
  engine::Component::Update();
  // The default period of 2 gives floor(2 * 2 * 60) = 240, so sweeps start on frames 240, 480 and
  // so on, whatever the real frame rate.
  const double frames = std::floor(static_cast<double>(period) * 2.0 * 60.0);
  // The frame test divides by it (and a period that is not a number has no frames at all).
  if (!(frames >= 1.0)) {
    if (!m_ReportedPeriod) GameDebug::LogError("UILightEffect: period " + str::Of(period) + " is below 1/120 s");
    m_ReportedPeriod = true;
    return;
  }
  if (engine::Time::frameCount() % static_cast<long>(std::min(frames, 1e15)) == 0) StartSequence(Sweep());
}

engine::Sequence UILightEffect::Sweep() {
  if (!material) co_return;
  material->SetFloat("_CenterOffset", -1.0f);
  for (float timer = 0.0f; timer < flashTime;) {
    // Time is added before the offset is set, so the last step is clamped to exactly 1. With
    // flashTime 0.2, a timer of 0.05 gives -0.5. A flashTime of 0 skips the loop and its division.
    timer += engine::Time::deltaTime();
    material->SetFloat("_CenterOffset",
                       engine::mathf::LerpUnclamped(-1.0f, 1.0f, std::clamp(timer / flashTime, 0.0f, 1.0f)));
    co_await engine::WaitNextFrame{};
  }
}
