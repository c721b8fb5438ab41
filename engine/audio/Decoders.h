#pragma once
// Decoders from file bytes to interleaved float samples in [-1, 1]. Each returns false with a
// short reason in `error` when the bytes are not something it can read; they never throw.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace engine::audio {

struct DecodedAudio {
  std::vector<float> samples;  // interleaved, channels values per frame
  int channels = 0;
  int frequency = 0;
};

// RIFF WAVE: PCM 8 (unsigned), 16, 24 and 32-bit, IEEE float 32 and 64-bit, plain or extensible.
bool DecodeWav(std::span<const std::uint8_t> bytes, DecodedAudio& out, std::string& error);
// Ogg Vorbis.
bool DecodeOgg(std::span<const std::uint8_t> bytes, DecodedAudio& out, std::string& error);

}  // namespace engine::audio
