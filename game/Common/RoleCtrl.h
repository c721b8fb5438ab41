#pragma once
// At the root of a role's model: knows the role id, owns the animation driver and the appearance,
// and carries the authored effect and sound settings of the role's attacks.
#include "Common/ActionAudioParam.h"
#include "Common/ActionFXParam.h"
#include "Common/RoleAnim.h"
#include "Common/RoleAppearenceBase.h"
#include "Common/TransformAnim.h"
#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Node.h"
#include "engine/core/Object.h"
#include "engine/core/Reflection.h"

class RoleCtrl : public engine::Component {
  ENGINE_COMPONENT(RoleCtrl, engine::Component)
 public:
  static constexpr int maxSkinsCount = 5;

  int m_Id = 0;
  float defaultScale = 1;
  int m_RoleId = 0;
  engine::Ref<RoleAnim> m_RoleAnim;
  engine::Ref<RoleAppearenceBase> m_RoleAppearence;
  PlayerActionsFXParam actionsFxParam;
  PlayerActionsAudioParam actionsAudioParam;

  int id() const { return m_Id; }
  void set_id(int value) { m_Id = value; }
  int roleId() const { return m_RoleId; }
  RoleAnim* roleAnim() const { return m_RoleAnim.get(); }
  RoleAppearenceBase* roleAppearence() const { return m_RoleAppearence.get(); }

  // The appearance's model, or the first child's node without an appearance.
  engine::Node* Model() const;
  void InitSkin(int _skinIndex);
  void OnUpdateAnimator(engine::Animator* animator);
  // This node and every active node below it.
  void SetLayer(int layer);
  // The transform tween on this node, added when missing.
  TransformAnim* transformAnim();

  void Awake() override;
};
