/*
 * Binds a role and a sound path into the callback handed to the base event, which plays the clip
 * at the role's position.
 */
#include "Common/PlayAudioActionEvent.h"

#include "Common/AudioController.h"
#include "Common/ResourceManager.h"

// The base is built before m_FXName, so the lambda has copied resPath before the move takes it.
PlayAudioActionEvent::PlayAudioActionEvent(RoleCtrl* playerView, ActionAudioParam fxParam)
    : ActionEvent(fxParam.trrigerTime,
                  [view = engine::Ref<RoleCtrl>(playerView), resPath = fxParam.resPath] { Play(view, resPath); }),
      m_FXName(std::move(fxParam.resPath)) {}

void PlayAudioActionEvent::Play(const engine::Ref<RoleCtrl>& playerView, const std::string& resPath) {
  // The role may be gone by the time the event fires.
  if (!playerView) return;
  auto clip = ResourceManager::LoadAudio(resPath);
  if (!clip) return;
  engine::Node* model = playerView->Model();
  const engine::Vector3 at = (model ? model->transform() : playerView->transform())->position();
  AudioController::instance()->Play(clip, at, false, nullptr, false, 1.0f);
}
