// WAV file bytes.
#include "AudioDecode.h"
#include "FuzzSupport.h"

// Runs the WAV decoder on the input and makes a clip only if decoding succeeds.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::DecodeToClip(engine::audio::DecodeWav, std::span(data, size));
  return 0;
}
