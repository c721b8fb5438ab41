/*
 * Spawns a timed splash at the pet's collider when it enters the water and another, tilted and
 * longer lasting, when it leaves. Both handlers pass over anything off the player layer and share
 * one helper, which does nothing without an effect.
 */
#include "RunnerGame/WaterEffectControl.h"

#include "engine/core/Node.h"
#include "engine/core/ReflectionJson.h"
#include "engine/core/Template.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"

ENGINE_REGISTER_COMPONENT(WaterEffectControl) { ENGINE_FIELD(water_effect); }

namespace {

void Splash(const std::shared_ptr<engine::Template>& effect, engine::Vector3 position, engine::Vector3 euler,
            float lifeTime) {
  if (!effect) return;
  engine::Node* fx = engine::Instantiate(*effect);
  if (!fx) return;
  fx->transform()->SetPositionAndRotation(position, engine::quat::Euler(euler));
  fx->world().Destroy(fx, lifeTime);
}

}  // namespace

void WaterEffectControl::OnTriggerEnter(engine::Collider* other) {
  if (const LevelContext* lv = level(); !lv || other->node()->layer() != lv->layers.player) return;
  Splash(water_effect, other->transform()->position(), engine::Vector3(0.0f), 0.8f);
}

void WaterEffectControl::OnTriggerExit(engine::Collider* other) {
  if (const LevelContext* lv = level(); !lv || other->node()->layer() != lv->layers.player) return;
  engine::Vector3 p = other->transform()->position();
  // Lowers the splash by half the collider's y scale: at height 1 with a scale of 2 it appears at
  // 0.
  p.y -= 0.5f * other->transform()->localScale().y;
  Splash(water_effect, p, {-90.0f, 0.0f, 0.0f}, 1.2f);
}
