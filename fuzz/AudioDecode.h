#pragma once
// Decoded bytes become a clip the way the clip importer makes one, so what a decoder hands back
// is checked against what clips accept.
#include "engine/audio/AudioClip.h"
#include "engine/audio/Decoders.h"

#include <span>
#include <string>

namespace fuzz {

template <class Decode>
void DecodeToClip(Decode decode, std::span<const std::uint8_t> bytes) {
  engine::audio::DecodedAudio decoded;
  std::string error;
  if (decode(bytes, decoded, error))
    (void)engine::AudioClip::Create("fuzz", std::move(decoded.samples), decoded.channels, decoded.frequency);
}

}  // namespace fuzz
