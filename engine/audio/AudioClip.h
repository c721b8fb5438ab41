#pragma once
// A decoded sound: interleaved float samples with their channel count and rate. Clips are
// immutable once made, so the mixer may read them from the device thread while the main thread
// holds them too.
#include "engine/assets/Resources.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class AudioClip final : public Asset {
 public:
  // Read through the resource store: ".wav" first, then ".ogg".
  static const std::vector<std::string>& Extensions();
  // Null (after one error line) when the file is missing, unreadable or not a clip we can decode.
  static std::shared_ptr<AudioClip> Import(const std::filesystem::path& file, const std::string& path);
  // A clip made in code from interleaved samples; null (after an error line) when the sample count
  // is not a whole number of frames or the channel count or rate is not positive.
  static std::shared_ptr<AudioClip> Create(std::string name, std::vector<float> samples, int channels, int frequency);

  const std::string& name() const { return m_name; }
  // Interleaved, channels() values per frame.
  const std::vector<float>& data() const { return m_data; }
  int channels() const { return m_channels; }
  int frequency() const { return m_frequency; }
  // Length in frames (samples per channel).
  int samples() const { return static_cast<int>(m_data.size() / static_cast<std::size_t>(m_channels)); }
  // Length in seconds.
  float length() const { return static_cast<float>(samples()) / static_cast<float>(m_frequency); }

 private:
  AudioClip(std::string name, std::vector<float> data, int channels, int frequency)
      : m_name(std::move(name)), m_data(std::move(data)), m_channels(channels), m_frequency(frequency) {}

  std::string m_name;
  std::vector<float> m_data;
  int m_channels;
  int m_frequency;
};

}  // namespace engine
