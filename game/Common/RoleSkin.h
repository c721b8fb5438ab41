#pragma once
// The skin switcher at the root of a role's model template: looks the role and skin up in the
// skin table, shows the skin's model with its material, texture and animator override, and hands
// the model's animator back to the model controller.
#include "Common/Prefab.h"
#include "Common/RendererAnim.h"
#include "Common/RoleAppearenceBase.h"
#include "Common/SkinConfigData.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorOverrideController.h"
#include "engine/core/Node.h"
#include "engine/core/Object.h"
#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class RoleSkin : public RoleAppearenceBase {
  ENGINE_COMPONENT(RoleSkin, RoleAppearenceBase)
 public:
  static constexpr const char* kSkinTablePath = "Data/SkinProvidersData";

  int RoleId = 0;
  engine::Ref<engine::Node> m_CurSkinModel;
  int m_CurSkinIndex = 0;
  // Names of the children whose renderers receive a skin's material; empty: every renderer.
  std::vector<std::string> m_ToSetMatRenderers;
  engine::Ref<RendererAnim> _mRendererAnim;

  int curSkinIndex() const { return m_CurSkinIndex; }
  RendererAnim* rendererAnim();

  engine::Node* Model() override;
  engine::Animator* Init(int role, int _skinIndex) override;
  void OnRoleAppearAnim(std::function<void()> onEnd) override;

  // Read anew on every call; empty (after "read Error:" and the reason) when it cannot be read.
  static SkinConfigDataCollection SkinConfigsDataCollection();
  static std::shared_ptr<SkinConfigData> GetSkinProviderData(int roleId, int skinIndex);
  engine::Animator* InitSkinIndex(const Prefab<engine::Node>& model, const std::shared_ptr<engine::Material>& mat,
                                  const std::shared_ptr<engine::Texture2D>& tex,
                                  const std::shared_ptr<engine::AnimatorOverrideController>& animatorController);
  // Renderers of the active nodes of the shown model; empty without one.
  std::vector<engine::Renderer*> GetAllRenderers();
  // `trans` or its first active descendant with exactly that name, or null.
  static engine::Transform* FindInChild(engine::Transform* trans, const std::string& name);
  void SetSkinVisisable();
  // Fades every renderer of the shown model out; `onEnd` runs once per renderer.
  void OnFadeOutAnim(std::function<void()> onEnd, float durationTime);
  void test() { OnFadeOutAnim(nullptr, 1); }

  void Awake() override;
};
