#pragma once
// A player of one looping sound (the counting-up sound of growing numbers).
#include "engine/audio/AudioClip.h"

#include <memory>

class IPlayLoopAudio {
 public:
  virtual ~IPlayLoopAudio() = default;
  virtual std::shared_ptr<engine::AudioClip> toPlayAudio() = 0;
  virtual void set_toPlayAudio(std::shared_ptr<engine::AudioClip> value) = 0;
  virtual void PlayLoopAudio(const std::shared_ptr<engine::AudioClip>& audio) = 0;
  virtual void StopLoopAudio(const std::shared_ptr<engine::AudioClip>& audio) = 0;
};
