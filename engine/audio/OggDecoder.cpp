#include "engine/audio/Decoders.h"

// Debian builds the implementation into libstb; the header alone declares it.
#define STB_VORBIS_HEADER_ONLY
#include <stb_vorbis.h>

#include <climits>
#include <memory>

namespace engine::audio {

bool DecodeOgg(std::span<const std::uint8_t> bytes, DecodedAudio& out, std::string& error) {
  if (bytes.size() > static_cast<std::size_t>(INT_MAX)) {
    error = "too large";
    return false;
  }
  int code = 0;
  std::unique_ptr<stb_vorbis, decltype(&stb_vorbis_close)> vorbis(
      stb_vorbis_open_memory(bytes.data(), static_cast<int>(bytes.size()), &code, nullptr), &stb_vorbis_close);
  if (!vorbis) {
    error = "not a readable Ogg Vorbis stream (decoder error " + std::to_string(code) + ")";
    return false;
  }
  const stb_vorbis_info info = stb_vorbis_get_info(vorbis.get());
  out.channels = info.channels;
  out.frequency = static_cast<int>(info.sample_rate);
  // Not reserved from the stream's stated length: a corrupt file can claim any length.
  out.samples.clear();
  std::vector<float> block(4096 * static_cast<std::size_t>(info.channels));
  for (;;) {
    const int frames = stb_vorbis_get_samples_float_interleaved(vorbis.get(), info.channels, block.data(),
                                                                static_cast<int>(block.size()));
    if (frames <= 0) break;
    out.samples.insert(out.samples.end(), block.begin(), block.begin() + frames * info.channels);
  }
  if (out.samples.empty()) {
    error = "the Ogg Vorbis stream holds no samples";
    return false;
  }
  return true;
}

}  // namespace engine::audio
