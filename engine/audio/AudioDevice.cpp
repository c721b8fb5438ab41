#include "engine/audio/AudioDevice.h"

#include <cmath>

namespace engine::audio {

NullAudioDevice::NullAudioDevice(Mixer& mixer) : m_mixer(mixer) { m_mixer.SetSampleRate(kSampleRate); }

void NullAudioDevice::EndFrame(float unscaledDeltaTime) {
  // Whole device frames, carrying the rest, so no time is lost over many frames.
  const double exact = static_cast<double>(unscaledDeltaTime) * kSampleRate + m_carry;
  const auto frames = static_cast<std::int64_t>(std::llround(exact));
  m_carry = exact - static_cast<double>(frames);
  if (frames > 0) m_mixer.Advance(frames);
}

}  // namespace engine::audio
