/*
 * Drives AudioClip through three ways in: Import of a file, Load by resource path, and Create from
 * samples in memory. WAV input is built by small helpers that nest into one another, numbers into
 * chunks and chunks into a RIFF file. Ogg input comes mostly from files on disk, in some cases
 * with bytes changed and the page checksum redone. Two table-driven suites write such bytes to a
 * temporary folder and import them: one expects exact samples and a silent log, the other a null
 * clip and one log line that gives the reason.
 */
#include "engine/audio/AudioClip.h"

#include "support/LogCapture.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

namespace {

using engine::AudioClip;
using testing_support::LogCapture;
using testing_support::TempDir;
using namespace std::string_view_literals;

// Appends the low byte first, as WAV and Ogg store their numbers, whatever the byte order of the
// host: 0x1234 becomes 34 12.
void Put16(std::string& s, std::uint16_t v) {
  s += char(v & 0xFF);
  s += char(v >> 8);
}
void Put32(std::string& s, std::uint32_t v) {
  Put16(s, std::uint16_t(v & 0xFFFF));
  Put16(s, std::uint16_t(v >> 16));
}
// The size field counts the body alone, while an odd body is followed by a pad byte that the size
// leaves out. Chunk("LIST", "odd") thus declares 3 bytes but takes 8 + 3 + 1 = 12.
std::string Chunk(const char* id, const std::string& body) {
  std::string s(id, 4);
  Put32(s, std::uint32_t(body.size()));
  s += body;
  if (body.size() % 2) s += '\0';
  return s;
}

struct WavFormat {
  std::uint16_t tag;  // 1 PCM, 3 float
  int channels;
  int rate;
  int bits;
  bool extensible = false;
};

// The body is 16 bytes in the plain form and 40 in the extensible one. Byte rate and block size
// are derived from the other fields, so that they agree: 2 channels of 16 bits at 44100 Hz give
// 44100 * 2 * 16 / 8 = 176400 bytes a second and 4 bytes a frame.
std::string FmtChunk(const WavFormat& f) {
  std::string b;
  Put16(b, f.extensible ? 0xFFFE : f.tag);
  Put16(b, std::uint16_t(f.channels));
  Put32(b, std::uint32_t(f.rate));
  Put32(b, std::uint32_t(f.rate * f.channels * f.bits / 8));
  Put16(b, std::uint16_t(f.channels * f.bits / 8));
  Put16(b, std::uint16_t(f.bits));
  if (f.extensible) {
    Put16(b, 22);
    Put16(b, std::uint16_t(f.bits));
    Put32(b, 0);  // channel mask
    Put16(b, f.tag);
    // The length is passed because the bytes include zeros, at which a plain C string would end.
    b += std::string("\x00\x00\x00\x00\x10\x00\x80\x00\x00\xAA\x00\x38\x9B\x71", 14);
  }
  return Chunk("fmt ", b);
}

std::string Riff(const std::string& chunks) {
  std::string s = "RIFF";
  Put32(s, std::uint32_t(4 + chunks.size()));
  return s + "WAVE" + chunks;
}

std::string Wav(const WavFormat& f, const std::string& data, const std::string& before = {}) {
  return Riff(FmtChunk(f) + before + Chunk("data", data));
}

template <class T>
std::string Raw(std::initializer_list<T> values) {
  std::string s;
  for (T v : values) s.append(reinterpret_cast<const char*>(&v), sizeof v);  // the test host is little-endian
  return s;
}
// Keeps the low three bytes of the two's complement value, low byte first: -8388608 is written as
// 00 00 80. Values must fit the signed 24-bit range, since the upper byte is dropped.
std::string Int24(std::initializer_list<std::int32_t> values) {
  std::string s;
  for (std::int32_t v : values) s.append({char(v & 0xFF), char((v >> 8) & 0xFF), char((v >> 16) & 0xFF)});
  return s;
}

struct WavCase {
  const char* name;
  std::string bytes;
  int channels;
  int rate;
  std::vector<float> samples;
};

class WavDecoding : public ::testing::TestWithParam<WavCase> {};

TEST_P(WavDecoding, DecodesToScaledFloatSamples) {
  const WavCase& c = GetParam();
  TempDir dir;
  LogCapture log;
  auto clip = AudioClip::Import(dir.Write("clip.wav", c.bytes), "Sounds/clip");
  ASSERT_NE(clip, nullptr) << (log.texts().empty() ? "" : log.texts().front());
  EXPECT_EQ(clip->channels(), c.channels);
  EXPECT_EQ(clip->frequency(), c.rate);
  ASSERT_EQ(clip->data().size(), c.samples.size());
  for (std::size_t i = 0; i < c.samples.size(); ++i) EXPECT_FLOAT_EQ(clip->data()[i], c.samples[i]) << "sample " << i;
  // samples() counts frames, not single values: the four values of Pcm16Stereo make 2.
  EXPECT_EQ(clip->samples(), int(c.samples.size()) / c.channels);
  EXPECT_FLOAT_EQ(clip->length(), float(clip->samples()) / float(c.rate));
  EXPECT_TRUE(log.lines().empty());
}

// Integer formats are divided by the size of their negative half, so the lowest value gives
// exactly -1 and the highest falls just short of 1: 16384 / 32768 = 0.5. 8-bit samples are
// unsigned and centred on 128, so 192 gives (192 - 128) / 128 = 0.5. In the odd-chunk case, a
// reader that forgot the pad byte would look for the data chunk one byte too early.
INSTANTIATE_TEST_SUITE_P(
    Table, WavDecoding,
    ::testing::Values(
        WavCase{"Pcm8Mono",
                Wav({1, 1, 8000, 8}, Raw<std::uint8_t>({0, 128, 192, 255})),
                1,
                8000,
                {-1.0f, 0.0f, 0.5f, 127.0f / 128.0f}},
        WavCase{"Pcm16Stereo",
                Wav({1, 2, 44100, 16}, Raw<std::int16_t>({-32768, 16384, 0, 32767})),
                2,
                44100,
                {-1.0f, 0.5f, 0.0f, 32767.0f / 32768.0f}},
        WavCase{"Pcm16MonoOddChunkBeforeData",
                Wav({1, 1, 22050, 16}, Raw<std::int16_t>({-16384, 8192}), Chunk("LIST", "odd")),
                1,
                22050,
                {-0.5f, 0.25f}},
        WavCase{
            "Pcm24Mono", Wav({1, 1, 48000, 24}, Int24({-8388608, 4194304, -4194304})), 1, 48000, {-1.0f, 0.5f, -0.5f}},
        WavCase{"Pcm32Mono", Wav({1, 1, 48000, 32}, Raw<std::int32_t>({INT32_MIN, 1 << 30})), 1, 48000, {-1.0f, 0.5f}},
        WavCase{"Float32Stereo", Wav({3, 2, 44100, 32}, Raw<float>({0.25f, -0.75f})), 2, 44100, {0.25f, -0.75f}},
        WavCase{"Float64Mono", Wav({3, 1, 44100, 64}, Raw<double>({0.125, -1.0})), 1, 44100, {0.125f, -1.0f}},
        WavCase{"Extensible16Mono", Wav({1, 1, 16000, 16, true}, Raw<std::int16_t>({16384})), 1, 16000, {0.5f}},
        WavCase{"EmptyData", Wav({1, 2, 44100, 16}, ""), 2, 44100, {}}),
    [](const auto& info) { return std::string(info.param.name); });

const std::filesystem::path kTone = std::filesystem::path(PETRUN_SOURCE_DIR) / "tests/data/audio/tone440.ogg";
const std::filesystem::path kHostileOgg =
    std::filesystem::path(PETRUN_SOURCE_DIR) / "tests/data/audio/hostile-alloc.ogg";

std::string ReadAll(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// Ogg pages carry a CRC over their bytes (polynomial 0x04C11DB7, no reflection), computed with the
// CRC field zeroed; a page that fails it is skipped by any reader.
std::uint32_t OggCrc(std::string_view page) {
  std::uint32_t crc = 0;
  for (unsigned char b : page) {
    crc ^= std::uint32_t(b) << 24;
    // Works from the top bit down: when a set bit is shifted out, the polynomial is folded in. A
    // single byte 0x01 reaches the top bit after seven shifts, and the eighth leaves 0x04C11DB7.
    for (int i = 0; i < 8; ++i) crc = crc & 0x80000000u ? (crc << 1) ^ 0x04C11DB7u : crc << 1;
  }
  return crc;
}

// tone440.ogg with bytes of its first page (the identification header: channel count at 39, rate
// at 40) overwritten at `offset` and the page's CRC made right again, so the edit reaches the
// Vorbis decoder instead of the page being skipped as damaged.
std::size_t FirstPageSize(const std::string& file) {
  // A page is a 27-byte header whose last byte is the segment count, then one length byte per
  // segment, then the data. One segment of 30 bytes gives 27 + 1 + 30 = 58. The casts matter where
  // char is signed, since a length above 127 would otherwise be subtracted.
  const auto segments = static_cast<unsigned char>(file[26]);
  std::size_t size = 27 + segments;
  for (std::size_t s = 0; s < segments; ++s) size += static_cast<unsigned char>(file[27 + s]);
  return size;
}

// The replacement is as long as what it overwrites, so the page size measured beforehand stays
// right as long as the edit leaves the segment table alone. Callers pass string_view literals,
// whose length includes zero bytes.
std::string PatchedTone(std::size_t offset, std::string_view bytes) {
  std::string file = ReadAll(kTone);
  const std::size_t size = FirstPageSize(file);
  file.replace(offset, bytes.size(), bytes);
  file.replace(22, 4, 4, '\0');
  std::string crc;
  Put32(crc, OggCrc(std::string_view(file).substr(0, size)));
  return file.replace(22, 4, crc);
}

struct BadFileCase {
  const char* name;
  std::string bytes;
  const char* reason;
};

class BadAudioFiles : public ::testing::TestWithParam<BadFileCase> {};

TEST_P(BadAudioFiles, GiveNullAndOneErrorLine) {
  const BadFileCase& c = GetParam();
  TempDir dir;
  LogCapture log;
  // The case name picks the extension, and with it the decoder: a case for the Ogg path needs a
  // name that starts with Ogg.
  const std::string file = std::string("bad") + (std::string(c.name).starts_with("Ogg") ? ".ogg" : ".wav");
  EXPECT_EQ(AudioClip::Import(dir.Write(file, c.bytes), "Sounds/bad"), nullptr);
  ASSERT_EQ(log.texts().size(), 1u);
  EXPECT_NE(log.texts()[0].find("Sounds/bad"), std::string::npos) << log.texts()[0];
  EXPECT_NE(log.texts()[0].find(c.reason), std::string::npos) << log.texts()[0];
}

const std::string kGoodWav = Wav({1, 1, 8000, 16}, Raw<std::int16_t>({1, 2, 3, 4, 5, 6, 7, 8}));

// TruncatedData drops 5 of the 16 sample bytes while its header still promises 16. NineChannels
// carries nine 8-bit samples, a whole frame, so that the channel count is what gets reported.
// HugeDeclaredData declares 0xFFFFFFF0 bytes and supplies 4. In OggRateTooHigh, 40 42 0F 00 is
// 1000000 with the low byte first.
INSTANTIATE_TEST_SUITE_P(
    Table, BadAudioFiles,
    ::testing::Values(BadFileCase{"Empty", "", "not a RIFF WAVE"},
                      BadFileCase{"Garbage", "this is not a sound at all, just some text", "not a RIFF WAVE"},
                      BadFileCase{"TruncatedData", kGoodWav.substr(0, kGoodWav.size() - 5), "truncated"},
                      BadFileCase{"NoDataChunk", Riff(FmtChunk({1, 1, 8000, 16})), "no data chunk"},
                      BadFileCase{"NoFormatChunk", Riff(Chunk("data", "abcd")), "data chunk comes before"},
                      BadFileCase{"Adpcm", Wav({2, 1, 8000, 4}, "ab"), "unsupported encoding"},
                      BadFileCase{"ZeroChannels", Wav({1, 0, 8000, 16}, "ab"), "channel count 0"},
                      BadFileCase{"NineChannels", Wav({1, 9, 8000, 8}, std::string(9, 'a')), "channel count 9"},
                      BadFileCase{"RateTooHigh", Wav({1, 1, 1000000, 8}, "a"), "sample rate 1000000"},
                      BadFileCase{"InconsistentBlock",
                                  [] {
                                    std::string w = kGoodWav;
                                    // Offset 32 is 12 bytes of RIFF header, 8 of chunk header and
                                    // 12 into the format body. One channel of 16 bits needs a
                                    // block of 2, so 3 contradicts the other fields.
                                    w[32] = 3;  // block align of the 16-bit mono format
                                    return w;
                                  }(),
                                  "inconsistent format"},
                      // A tiny file whose header claims gigabytes of samples.
                      BadFileCase{"HugeDeclaredData",
                                  Riff(FmtChunk({1, 2, 44100, 16})) + "data\xF0\xFF\xFF\xFF" + "abcd", "truncated"},
                      BadFileCase{"OggEmpty", "", "Ogg Vorbis"},
                      BadFileCase{"OggGarbage", "OggS but nothing a decoder could use", "Ogg Vorbis"},
                      BadFileCase{"OggTruncated", ReadAll(kTone).substr(0, 1800), "Ogg Vorbis"},
                      // 163 bytes: a well-formed first page whose identification header claims no
                      // channels and a rate of 4 GHz, then the start of the next page.
                      BadFileCase{"OggAbsurdHeader", PatchedTone(39, "\x00\xFF\xFF\xFF\xFF"sv).substr(0, 163),
                                  "Ogg Vorbis"},
                      BadFileCase{"OggRateTooHigh", PatchedTone(40, "\x40\x42\x0F\x00"sv), "sample rate 1000000"},
                      BadFileCase{"OggNineChannels", PatchedTone(39, "\x09"sv), "channel count 9"},
                      // tone440.ogg chained to the first page of another stream (serial number at 14),
                      // which breaks off there. Mapping the chain up front leaked inside libvorbisfile.
                      BadFileCase{"OggChainBreaksOff",
                                  [] {
                                    const std::string second = PatchedTone(14, "\x11\x22\x33\x44"sv);
                                    return ReadAll(kTone) + second.substr(0, FirstPageSize(second));
                                  }(),
                                  "Ogg Vorbis"},
                      // Found by fuzzing: the old decoder took an allocation size from this file.
                      BadFileCase{"OggHostileAllocation", ReadAll(kHostileOgg), "Ogg Vorbis"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(AudioClipImport, MissingFileGivesNullAndOneErrorLine) {
  TempDir dir;
  LogCapture log;
  EXPECT_EQ(AudioClip::Import(dir.path() / "gone.wav", "Sounds/gone"), nullptr);
  ASSERT_EQ(log.texts().size(), 1u);
  EXPECT_NE(log.texts()[0].find("Sounds/gone"), std::string::npos);
}

TEST(AudioClipImport, DecodesOggVorbis) {
  LogCapture log;
  auto clip = AudioClip::Import(kTone, "Music/tone440");
  ASSERT_NE(clip, nullptr);
  EXPECT_TRUE(log.lines().empty());
  EXPECT_EQ(clip->channels(), 1);
  EXPECT_EQ(clip->frequency(), 22050);
  EXPECT_EQ(clip->samples(), 5512);
  EXPECT_NEAR(clip->length(), 0.25f, 1e-3f);
  // A half-amplitude 440 Hz sine: lossy coding keeps its level and its pitch.
  float peak = 0;
  int rising = 0;
  const auto& d = clip->data();
  for (std::size_t i = 0; i < d.size(); ++i) {
    peak = std::max(peak, std::fabs(d[i]));
    // Counts upward zero crossings, one per cycle of the sine. A sample of exactly zero is taken
    // as positive, so a crossing that lands on it is not counted twice.
    if (i > 0 && d[i - 1] < 0 && d[i] >= 0) ++rising;
  }
  EXPECT_NEAR(peak, 0.5f, 0.05f);
  EXPECT_NEAR(rising, 110, 2);  // 440 Hz × 0.25 s
}

TEST(AudioClipStore, LoadsWavAndOggByResourcePath) {
  TempDir dir;
  dir.Write("Resources/Shared/UI/Sound/sound_click_ui.wav", kGoodWav);
  std::filesystem::create_directories(dir.path() / "Resources/Music");
  std::filesystem::copy_file(kTone, dir.path() / "Resources/Music/pw_home_01.ogg");
  engine::resources::SetRoot(dir.path() / "Resources");

  // Resource paths are relative to the root and carry no extension, so the store has to find the
  // .wav here and the .ogg below by itself.
  auto click = engine::resources::Load<AudioClip>("Shared/UI/Sound/sound_click_ui");
  ASSERT_NE(click, nullptr);
  EXPECT_EQ(click->path(), "Shared/UI/Sound/sound_click_ui");
  EXPECT_EQ(click->name(), "sound_click_ui");
  EXPECT_EQ(click->samples(), 8);
  // Compares pointers: a second load must return the same object. The first is still held here, so
  // this shows nothing about clips that have been let go.
  EXPECT_EQ(engine::resources::Load<AudioClip>("Shared/UI/Sound/sound_click_ui"), click);  // cached
  auto music = engine::resources::Load<AudioClip>("Music/pw_home_01");
  ASSERT_NE(music, nullptr);
  EXPECT_EQ(music->frequency(), 22050);
}

TEST(AudioClipCreate, RefusesPartialFramesAndBadFormats) {
  LogCapture log;
  // Three values over two channels would be one and a half frames.
  EXPECT_EQ(AudioClip::Create("odd", {0.1f, 0.2f, 0.3f}, 2, 44100), nullptr);
  EXPECT_EQ(AudioClip::Create("mute", {0.1f}, 0, 44100), nullptr);
  EXPECT_EQ(AudioClip::Create("still", {0.1f}, 1, 0), nullptr);
  EXPECT_EQ(log.texts().size(), 3u);
  auto ok = AudioClip::Create("ok", {0.1f, 0.2f, 0.3f, 0.4f}, 2, 8000);
  ASSERT_NE(ok, nullptr);
  EXPECT_EQ(ok->samples(), 2);
  EXPECT_FLOAT_EQ(ok->length(), 2.0f / 8000.0f);
}

}  // namespace
