#pragma once
// Plays an attack sound once at the role's model when its trigger point is reached.
#include "Common/ActionAudioParam.h"
#include "Common/ActionEvent.h"
#include "Common/RoleCtrl.h"
#include "engine/core/Object.h"

#include <string>

class PlayAudioActionEvent : public ActionEvent {
 public:
  PlayAudioActionEvent(RoleCtrl* playerView, ActionAudioParam fxParam);

 protected:
  std::string m_FXName;  // the sound's resource path

 private:
  static void Play(const engine::Ref<RoleCtrl>& playerView, const std::string& resPath);
};
