#include "engine/audio/Decoders.h"

#define OV_EXCLUDE_STATIC_CALLBACKS  // the header's file-based callback sets go unused
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cstring>

namespace engine::audio {

namespace {

// libvorbisfile reads through this callback, so the stream comes from memory and every read stays
// inside the bytes.
struct MemoryFile {
  std::span<const std::uint8_t> bytes;
  std::size_t pos = 0;
};

std::size_t Read(void* dst, std::size_t size, std::size_t count, void* source) {
  auto& f = *static_cast<MemoryFile*>(source);
  if (size == 0) return 0;
  const std::size_t items = std::min(count, (f.bytes.size() - f.pos) / size);
  if (items == 0) return 0;  // an empty file's bytes have no address to copy from
  std::memcpy(dst, f.bytes.data() + f.pos, items * size);
  f.pos += items * size;
  return items;
}

const char* Reason(int code) {
  switch (code) {
    case OV_ENOTVORBIS: return "no Vorbis data";
    case OV_EVERSION: return "unsupported Vorbis version";
    case OV_EBADHEADER: return "invalid Vorbis header";
    case OV_EBADLINK: return "damaged stream";
    default: return "unreadable stream";
  }
}

}  // namespace

bool DecodeOgg(std::span<const std::uint8_t> bytes, DecodedAudio& out, std::string& error) {
  MemoryFile memory{bytes};
  OggVorbis_File file;
  // Read as a stream, front to back, which is all a decode needs. Given seeking, libvorbisfile
  // first maps the file's chained streams, and a bad link found there leaks the list it was
  // building where ov_clear cannot reach it.
  const ov_callbacks callbacks{&Read, nullptr, nullptr, nullptr};
  if (const int code = ov_open_callbacks(&memory, &file, nullptr, 0, callbacks); code != 0) {
    error = std::string("not a readable Ogg Vorbis file (") + Reason(code) + ")";
    return false;  // a failed open has cleared `file` itself
  }
  struct Closer {
    OggVorbis_File* file;
    ~Closer() { ov_clear(file); }
  } closer{&file};

  const vorbis_info* info = ov_info(&file, -1);
  if (!CheckFormat(info->channels, info->rate, error)) return false;
  const int channels = info->channels;
  const long rate = info->rate;
  // Counted as they come, not reserved from the stated length: a few bytes of packets can decode
  // to many samples, and a file may claim more than it holds.
  out.samples.clear();
  for (;;) {
    float** pcm = nullptr;
    int link = 0;
    const long frames = ov_read_float(&file, &pcm, 4096, &link);
    if (frames == 0) break;
    if (frames == OV_HOLE) continue;  // a gap in the pages: libvorbisfile resynchronises
    if (frames < 0) {
      error = std::string("the Ogg Vorbis stream is damaged (") + Reason(static_cast<int>(frames)) + ")";
      return false;
    }
    const vorbis_info* linkInfo = ov_info(&file, link);
    if (linkInfo->channels != channels || linkInfo->rate != rate) {
      error = "the chained Ogg Vorbis streams differ in channels or rate";
      return false;
    }
    if (!CheckLength(out.samples.size() / channels + static_cast<std::uint64_t>(frames), channels, error)) return false;
    const std::size_t at = out.samples.size();
    out.samples.resize(at + static_cast<std::size_t>(frames) * channels);
    for (long i = 0; i < frames; ++i)
      for (int c = 0; c < channels; ++c) out.samples[at + static_cast<std::size_t>(i) * channels + c] = pcm[c][i];
  }
  if (out.samples.empty()) {
    error = "the Ogg Vorbis stream holds no samples";
    return false;
  }
  out.channels = channels;
  out.frequency = static_cast<int>(rate);
  return true;
}

}  // namespace engine::audio
