#pragma once
// Clips made in code for the audio tests.
#include "engine/audio/AudioClip.h"

#include <memory>
#include <vector>

namespace audio_test {

// `seconds` of one constant value on every channel.
inline std::shared_ptr<engine::AudioClip> ConstantClip(float seconds, float value = 0.5f, int rate = 44100,
                                                       int channels = 1) {
  const auto frames = static_cast<std::size_t>(seconds * static_cast<float>(rate) + 0.5f);
  return engine::AudioClip::Create("constant", std::vector<float>(frames * channels, value), channels, rate);
}

}  // namespace audio_test
