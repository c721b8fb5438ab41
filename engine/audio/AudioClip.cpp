/*
 * Turns a sound file, or samples built in code, into an immutable clip. Import reads the whole
 * file into memory, picks a decoder by extension and passes the decoded samples to Create, which
 * checks their shape before it constructs anything. Either step answers a failure with null.
 */
#include "engine/audio/AudioClip.h"

#include "engine/audio/Decoders.h"
#include "engine/base/Log.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <iterator>

namespace engine {

const std::vector<std::string>& AudioClip::Extensions() {
  static const std::vector<std::string> exts = {".wav", ".ogg"};
  return exts;
}

std::shared_ptr<AudioClip> AudioClip::Import(const std::filesystem::path& file, const std::string& path) {
  auto fail = [&](const std::string& why) {
    log::Error("cannot read the audio clip " + path + " (" + file.string() + "): " + why);
    return nullptr;
  };
  std::ifstream in(file, std::ios::binary);
  if (!in.is_open()) return fail("the file cannot be opened");
  std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
  if (in.bad()) return fail("reading the file failed");

  std::string ext = file.extension().string();
  // Lower-cased so that "A.OGG" also reaches the Ogg decoder; every other extension goes to the
  // WAV decoder. The unsigned char parameter matters, since std::tolower is undefined for negative
  // values.
  std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return char(std::tolower(c)); });
  audio::DecodedAudio decoded;
  std::string error;
  const bool ok = ext == ".ogg" ? audio::DecodeOgg(bytes, decoded, error) : audio::DecodeWav(bytes, decoded, error);
  if (!ok) return fail(error);
  return Create(file.stem().string(), std::move(decoded.samples), decoded.channels, decoded.frequency);
}

std::shared_ptr<AudioClip> AudioClip::Create(std::string name, std::vector<float> samples, int channels,
                                             int frequency) {
  // The channel test comes first because it keeps the modulo from dividing by zero. 7 samples in 2
  // channels leave 1 over and are refused; an empty vector passes and gives a clip of 0 frames.
  if (channels < 1 || frequency < 1 || samples.size() % static_cast<std::size_t>(channels) != 0) {
    log::Error("audio clip '" + name + "' needs a positive channel count and rate and whole frames (" +
               std::to_string(samples.size()) + " samples, " + std::to_string(channels) + " channels, " +
               std::to_string(frequency) + " Hz)");
    return nullptr;
  }
  return std::shared_ptr<AudioClip>(new AudioClip(std::move(name), std::move(samples), channels, frequency));
}

}  // namespace engine
