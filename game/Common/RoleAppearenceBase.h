#pragma once
// Base of a role model's appearance components: shows a skin and switches the model's materials
// between the menu look and the battle looks.
#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Node.h"
#include "engine/core/Object.h"
#include "engine/core/Reflection.h"
#include "engine/math/Color.h"
#include "engine/render/Renderer.h"

#include <functional>
#include <vector>

class RoleAppearenceBase : public engine::Component {
  ENGINE_COMPONENT(RoleAppearenceBase, engine::Component)
 public:
  static constexpr const char* hiddenShader = "Custom/LambertVertHiddenShadow";
  static constexpr const char* normalShader_High = "Custom/DiffuseVertCutoutShadow";

  engine::Color roleShowShadowColor{0.0f, 0.0f, 0.0f, 0.61960787f};
  engine::Color m_BattleShadowColor{0.0f, 0.0f, 0.0f, 0.39215687f};
  float outlineFactor = 0.08f;
  float roleShowFresnelBright = 2;
  float roleShowFresnelPow = 2;
  float roleShowBrightness = 1;
  std::vector<engine::Ref<engine::Renderer>> m_Renders;

  // The shown model.
  virtual engine::Node* Model() = 0;
  // Shows skin `id` of role `roleId`; the shown model's animator, or null.
  virtual engine::Animator* Init(int roleId, int id) = 0;
  virtual void OnRoleAppearAnim(std::function<void()> onEnd) { (void)onEnd; }

  // The cached renderers, or (when none are cached) every renderer of the model and below,
  // inactive ones included, which are then cached.
  std::vector<engine::Renderer*> renders();

  void Start() override;

  // The menu look.
  void OnRoleShowStatus();
  void OnRoleShowStatus(const std::vector<engine::Renderer*>& renderers);
  // The battle look; only for a model under a RoleCtrl.
  void OnBattleNormalStatus();
  void OnBattleNormalStatus(const std::vector<engine::Renderer*>& rederers);
  void OnBattleHiddenStatus();
  void OnBattleInvisiableStatus();
  // Alpha of "_ShadowColor" on every material that has it.
  void SetShadowAlpha(float a);

 protected:
  // The renderers of the model's active nodes become the cache.
  void CacheActiveRenderers();
};
