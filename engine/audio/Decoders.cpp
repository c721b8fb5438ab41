/*
 * Limits shared by the decoders, to be checked before memory is allocated for samples.
 */
#include "engine/audio/Decoders.h"

namespace engine::audio {

bool CheckFormat(int channels, long long frequency, std::string& error) {
  if (channels < 1 || channels > kMaxChannels) {
    error = "unsupported channel count " + std::to_string(channels) + " (1 to " + std::to_string(kMaxChannels) + ")";
    return false;
  }
  if (frequency < kMinFrequency || frequency > kMaxFrequency) {
    error = "unsupported sample rate " + std::to_string(frequency) + " Hz (" + std::to_string(kMinFrequency) + " to " +
            std::to_string(kMaxFrequency) + ")";
    return false;
  }
  return true;
}

bool CheckLength(std::uint64_t frames, int channels, std::string& error) {
  // Dividing the limit avoids the overflow that frames * channels could hit: 2 channels allow
  // 33554432 / 2 = 16777216 frames. Channels must be at least 1, so CheckFormat has to pass first.
  if (frames > kMaxSamples / static_cast<std::size_t>(channels)) {
    error = "too long (" + std::to_string(frames) + " frames of " + std::to_string(channels) + " channels; at most " +
            std::to_string(kMaxSamples) + " samples)";
    return false;
  }
  return true;
}

}  // namespace engine::audio
