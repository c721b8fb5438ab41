#pragma once
// Decoders from file bytes to interleaved float samples in [-1, 1]. Each returns false with a
// short reason in `error` when the bytes are not something it can read; they never throw.
#include <cstddef>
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

// What any decoder accepts, whatever a header claims: sound files are hostile, and a crafted
// header must not make us allocate gigabytes or feed the mixer a rate it cannot step through.
constexpr int kMaxChannels = 8;  // the mixer plays the first two
constexpr int kMinFrequency = 1000;
constexpr int kMaxFrequency = 384000;
constexpr std::size_t kMaxSamples = std::size_t{1} << 25;  // 128 MB of floats: over 6 minutes of 44.1 kHz stereo

// False with the reason in `error` when a channel count or rate lies outside the limits above.
bool CheckFormat(int channels, long long frequency, std::string& error);
// False with the reason in `error` when `frames` frames of `channels` exceed kMaxSamples.
bool CheckLength(std::uint64_t frames, int channels, std::string& error);

// RIFF WAVE: PCM 8 (unsigned), 16, 24 and 32-bit, IEEE float 32 and 64-bit, plain or extensible.
bool DecodeWav(std::span<const std::uint8_t> bytes, DecodedAudio& out, std::string& error);
// Ogg Vorbis (chained streams too, when every link has the same channels and rate).
bool DecodeOgg(std::span<const std::uint8_t> bytes, DecodedAudio& out, std::string& error);

}  // namespace engine::audio
