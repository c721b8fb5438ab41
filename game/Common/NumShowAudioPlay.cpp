/*
 * Starts and stops a loop by passing the clip itself to the shared AudioController; toPlayAudio
 * keeps its clip, so a start and a later stop can name the same one.
 */
#include "Common/NumShowAudioPlay.h"

#include "Common/Audio.h"
#include "Common/AudioController.h"
#include "Common/ResourceManager.h"

std::shared_ptr<engine::AudioClip> NumShowAudioPlay::toPlayAudio() {
  if (!m_ToPlayAudio) m_ToPlayAudio = ResourceManager::LoadUIAudio(Audio::num_add);
  return m_ToPlayAudio;
}

void NumShowAudioPlay::PlayLoopAudio(const std::shared_ptr<engine::AudioClip>& audio) {
  AudioController::instance()->Play(audio, true);
}

void NumShowAudioPlay::StopLoopAudio(const std::shared_ptr<engine::AudioClip>& audio) {
  AudioController::instance()->Stop(audio);
}
