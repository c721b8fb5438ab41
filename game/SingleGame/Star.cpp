/*
 * Shows or hides the star's icon and, for an earned star, plays its particle effect after a short
 * delay.
 */
#include "SingleGame/Star.h"

#include "EngineUtilities/DoActionDelay.h"
#include "engine/core/ReflectionJson.h"
#include "engine/render/ParticleSystem.h"

ENGINE_REGISTER_COMPONENT(Star) { ENGINE_FIELD(starIcon); }

void Star::Init(bool showStar) {
  if (starIcon) starIcon->SetActive(showStar);
  if (!showStar) return;
  auto* particle = node()->GetComponentInChildren<engine::ParticleSystem>(true);
  if (!particle) return;
  // The star may be destroyed during the delay, so the effect is held by a reference and tested
  // first.
  DoActionDelay::DelayAction(particleDelay, [fx = engine::Ref<engine::ParticleSystem>(particle)] {
    if (fx) fx->Play();
  });
}
