/*
 * Walks the chunks of a WAVE file held in memory and turns its first data chunk into interleaved
 * float samples. ParseFormat fills a Format from the format chunk and refuses encodings ReadSample
 * has no branch for, so ReadSample does no checking of its own. That is why the format chunk has
 * to come before the data chunk; chunks of other kinds are skipped.
 */
#include "engine/audio/Decoders.h"

#include <cstring>

namespace engine::audio {

namespace {

constexpr std::uint16_t kFormatPcm = 1;
constexpr std::uint16_t kFormatFloat = 3;
constexpr std::uint16_t kFormatExtensible = 0xFFFE;

// Put together byte by byte, low byte first, so neither the host's byte order nor the alignment of
// p matters: 34 12 gives 0x1234.
std::uint16_t U16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | p[1] << 8); }
std::uint32_t U32(const std::uint8_t* p) {
  // Each byte is widened to unsigned before its shift; as an int, a top byte of 0x80 or more would
  // reach the sign bit.
  return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
         static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

struct Format {
  std::uint16_t tag = 0;
  int channels = 0;
  int frequency = 0;
  int blockAlign = 0;
  int bits = 0;
};

// One sample of the given encoding at p, scaled to [-1, 1].
float ReadSample(const std::uint8_t* p, const Format& f) {
  if (f.tag == kFormatFloat) {
    if (f.bits == 32) {
      float v;
      std::uint32_t u = U32(p);
      std::memcpy(&v, &u, sizeof v);
      return v;
    }
    std::uint64_t u = static_cast<std::uint64_t>(U32(p)) | static_cast<std::uint64_t>(U32(p + 4)) << 32;
    double v;
    std::memcpy(&v, &u, sizeof v);
    return static_cast<float>(v);
  }
  switch (f.bits) {
    // Eight-bit samples are unsigned around 128: 0 gives -1, 128 gives 0 and 255 gives about
    // 0.992.
    case 8: return (static_cast<int>(p[0]) - 128) / 128.0f;
    case 16: return static_cast<std::int16_t>(U16(p)) / 32768.0f;
    case 24: {
      // The three bytes fill the top of the word, so the shift back down carries the sign with it:
      // FF FF FF becomes 0xFFFFFF00, which is -256, then -1.
      std::int32_t v =
          static_cast<std::int32_t>(static_cast<std::uint32_t>(p[0]) << 8 | static_cast<std::uint32_t>(p[1]) << 16 |
                                    static_cast<std::uint32_t>(p[2]) << 24) >>
          8;
      return static_cast<float>(v / 8388608.0);
    }
    // Only 32-bit PCM is left here, given what ParseFormat lets through.
    default: return static_cast<float>(static_cast<std::int32_t>(U32(p)) / 2147483648.0);
  }
}

bool ParseFormat(const std::uint8_t* p, std::uint32_t size, Format& f, std::string& error) {
  if (size < 16) {
    error = "the format chunk is too short";
    return false;
  }
  f.tag = U16(p);
  f.channels = U16(p + 2);
  f.frequency = static_cast<int>(U32(p + 4));
  f.blockAlign = U16(p + 12);
  f.bits = U16(p + 14);
  if (f.tag == kFormatExtensible) {
    if (size < 40) {
      error = "the extensible format chunk is too short";
      return false;
    }
    f.tag = U16(p + 24);  // the first two bytes of the sub-format GUID name the encoding
  }
  const bool pcm = f.tag == kFormatPcm && (f.bits == 8 || f.bits == 16 || f.bits == 24 || f.bits == 32);
  const bool flt = f.tag == kFormatFloat && (f.bits == 32 || f.bits == 64);
  if (!pcm && !flt) {
    error = "unsupported encoding (format " + std::to_string(f.tag) + ", " + std::to_string(f.bits) + " bits)";
    return false;
  }
  // The rate is read again as unsigned because the int in f turns negative from 2147483648 up.
  if (!CheckFormat(f.channels, U32(p + 4), error)) return false;
  // Two channels of 16 bits need blocks of 4 bytes. DecodeWav counts frames by blockAlign but
  // steps by sample width, so this match keeps its reads inside the chunk.
  if (f.blockAlign != f.channels * f.bits / 8) {
    error = "inconsistent format (" + std::to_string(f.channels) + " channels of " + std::to_string(f.bits) +
            " bits in blocks of " + std::to_string(f.blockAlign) + " bytes)";
    return false;
  }
  return true;
}

}  // namespace

bool DecodeWav(std::span<const std::uint8_t> bytes, DecodedAudio& out, std::string& error) {
  if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 || std::memcmp(bytes.data() + 8, "WAVE", 4) != 0) {
    error = "not a RIFF WAVE file";
    return false;
  }
  Format format;
  bool haveFormat = false;
  std::size_t pos = 12;
  while (pos + 8 <= bytes.size()) {
    const std::uint8_t* chunk = bytes.data() + pos;
    const std::uint32_t size = U32(chunk + 4);
    const std::size_t body = pos + 8;
    // Compared with the bytes left rather than by adding to pos, so a huge size cannot wrap; the
    // loop condition keeps the subtraction from going below zero.
    if (size > bytes.size() - body) {
      error = "truncated (a chunk runs past the end of the file)";
      return false;
    }
    if (std::memcmp(chunk, "fmt ", 4) == 0) {
      if (!ParseFormat(chunk + 8, size, format, error)) return false;
      haveFormat = true;
    } else if (std::memcmp(chunk, "data", 4) == 0) {
      if (!haveFormat) {
        error = "the data chunk comes before the format chunk";
        return false;
      }
      // Rounds down, so an incomplete last frame is dropped: 10 bytes in blocks of 4 give 2
      // frames.
      const std::size_t frames = size / static_cast<std::size_t>(format.blockAlign);
      if (!CheckLength(frames, format.channels, error)) return false;
      const std::size_t width = static_cast<std::size_t>(format.bits / 8);
      out.channels = format.channels;
      out.frequency = format.frequency;
      out.samples.resize(frames * static_cast<std::size_t>(format.channels));
      for (std::size_t i = 0; i < out.samples.size(); ++i) out.samples[i] = ReadSample(chunk + 8 + i * width, format);
      return true;
    }
    pos = body + size + (size & 1u);  // chunks are padded to an even size
  }
  error = haveFormat ? "no data chunk" : "no format chunk";
  return false;
}

}  // namespace engine::audio
