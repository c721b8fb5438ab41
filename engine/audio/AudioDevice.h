#pragma once
// Where mixed sound goes. A device decides what moves the mixer on: the sound card's own clock
// (SdlAudioDevice) or the engine's frame time (NullAudioDevice).
#include "engine/audio/Mixer.h"

#include <cstdint>

namespace engine::audio {

class AudioDevice {
 public:
  virtual ~AudioDevice() = default;
  // On the main thread at the end of every frame, with that frame's unscaled time.
  virtual void EndFrame(float unscaledDeltaTime) = 0;
};

// Plays nothing: moves every voice on by the frame's time, so a clip finishes after its length in
// clock time, exactly as it would on a sound card. It does not render, which keeps it cheap.
class NullAudioDevice final : public AudioDevice {
 public:
  static constexpr int kSampleRate = 44100;

  explicit NullAudioDevice(Mixer& mixer);
  void EndFrame(float unscaledDeltaTime) override;

 private:
  Mixer& m_mixer;
  double m_carry = 0;  // the part of a device frame left over from earlier frames
};

}  // namespace engine::audio
