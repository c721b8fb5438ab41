#pragma once
// The world's one mixer and the device it plays through. Created on first use per world with the
// null device (headless runs and tests); the desktop shell switches it to the sound card.
#include "engine/audio/AudioDevice.h"
#include "engine/audio/Mixer.h"
#include "engine/core/World.h"

#include <memory>

namespace engine {

class AudioSystem final : public WorldSystem {
 public:
  AudioSystem();
  ~AudioSystem() override;

  // The world's audio system, added to it the first time it is asked for.
  static AudioSystem& Of(World& world);

  // Plays through the sound card from now on. When SDL audio cannot open (no sound card, as on
  // CI) it says so in one error line, keeps the null device and returns false.
  bool UseSdlDevice();
  bool usesSdlDevice() const { return m_sdl; }

  audio::Mixer& mixer() { return m_mixer; }

  SystemOrder order() const override { return SystemOrder::Audio; }
  void EndFrame(World& world) override;

 private:
  audio::Mixer m_mixer;  // before the device: the device stops rendering before the mixer goes
  std::unique_ptr<audio::AudioDevice> m_device;
  bool m_sdl = false;
};

}  // namespace engine
