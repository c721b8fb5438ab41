#pragma once
// The looping sound of the number animations, played through the audio controller.
#include "Common/IPlayLoopAudio.h"

class NumShowAudioPlay : public IPlayLoopAudio {
 public:
  // The stored sound; the interface sound "sound_grow_ui" is loaded the first time it is read
  // while none is stored.
  std::shared_ptr<engine::AudioClip> toPlayAudio() override;
  void set_toPlayAudio(std::shared_ptr<engine::AudioClip> value) override { m_ToPlayAudio = std::move(value); }
  void PlayLoopAudio(const std::shared_ptr<engine::AudioClip>& audio) override;
  void StopLoopAudio(const std::shared_ptr<engine::AudioClip>& audio) override;

 private:
  std::shared_ptr<engine::AudioClip> m_ToPlayAudio;
};
