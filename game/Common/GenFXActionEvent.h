#pragma once
// Spawns an attack effect on the role when its trigger point is reached. The effect gets its
// authored world scale whatever the role's own scale.
#include "Common/ActionEvent.h"
#include "Common/ActionFXParam.h"
#include "Common/RoleCtrl.h"
#include "engine/core/Node.h"
#include "engine/core/Object.h"

#include <functional>
#include <string>

class GenFXActionEvent : public ActionEvent {
 public:
  GenFXActionEvent(RoleCtrl* playerView, ActionFXParam fxParam, std::function<void(engine::Node*)> onGenFX);

 protected:
  std::string m_FXName;

 private:
  // The action holds its own copies, so events copy and move freely.
  static void Spawn(const engine::Ref<RoleCtrl>& playerView, const ActionFXParam& fxParam,
                    const std::function<void(engine::Node*)>& onGenFX);
};
