#pragma once
// A world on the simulated clock whose resource store is a fresh temporary folder, with helpers
// that put small assets into it.
#include "engine/assets/Resources.h"
#include "engine/core/World.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace game_testing {

class GameAssetTest : public ::testing::Test {
 protected:
  explicit GameAssetTest(double frameTime = 0.25) : world(std::make_unique<engine::SimulatedClock>(frameTime)) {
    engine::resources::SetRoot(dir.path());
  }

  // `text` at Assets-relative `file` (with its extension); the store sees it at once.
  void Put(const std::string& file, const std::string& text) {
    dir.Write(file, text);
    engine::resources::Store().Reindex();
  }
  // A template whose root node carries components of the given registered types.
  void PutPrefab(const std::string& path, std::initializer_list<const char*> components = {}) {
    std::string list;
    for (const char* c : components) list += std::string(list.empty() ? "" : ",") + "{\"type\":\"" + c + "\"}";
    Put(path + ".prefab", "{\"name\":\"" + path.substr(path.rfind('/') + 1) + "\",\"components\":[" + list + "]}");
  }
  // A mono 16-bit WAV of `seconds` of a quiet constant level at 8 kHz.
  void PutSound(const std::string& path, float seconds) {
    const auto frames = static_cast<std::uint32_t>(seconds * 8000.0f + 0.5f);
    std::string data;
    for (std::uint32_t i = 0; i < frames; ++i) data += std::string("\x00\x10", 2);
    std::string fmt;
    Add32(fmt, 16);
    Add16(fmt, 1);
    Add16(fmt, 1);
    Add32(fmt, 8000);
    Add32(fmt, 16000);
    Add16(fmt, 2);
    Add16(fmt, 16);
    std::string body = "WAVEfmt " + fmt + "data";
    Add32(body, static_cast<std::uint32_t>(data.size()));
    body += data;
    std::string riff = "RIFF";
    Add32(riff, static_cast<std::uint32_t>(body.size()));
    Put(path + ".wav", riff + body);
  }
  // The audio-source template the audio controller's pool copies.
  void PutAudioSourceTemplate() {
    Put("Shared/Prefabs/AudioSource.prefab",
        R"({"name":"AudioSource","components":[{"type":"AudioSource","playOnAwake":false}]})");
  }

  testing_support::TempDir dir;
  engine::World world;
  testing_support::LogCapture log;

 private:
  static void Add16(std::string& s, std::uint16_t v) { s.append({char(v & 0xFF), char(v >> 8)}); }
  static void Add32(std::string& s, std::uint32_t v) {
    Add16(s, static_cast<std::uint16_t>(v & 0xFFFF));
    Add16(s, static_cast<std::uint16_t>(v >> 16));
  }
};

}  // namespace game_testing
