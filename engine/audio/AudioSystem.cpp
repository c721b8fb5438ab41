/*
 * Ties a world's mixer to the device that drives it, starting with the null device and moving it
 * on once per frame through EndFrame.
 */
#include "engine/audio/AudioSystem.h"

#include "engine/audio/SdlAudioDevice.h"
#include "engine/base/Log.h"

namespace engine {

AudioSystem::AudioSystem() : m_device(std::make_unique<audio::NullAudioDevice>(m_mixer)) {}

AudioSystem::~AudioSystem() = default;

AudioSystem& AudioSystem::Of(World& world) {
  if (auto* s = world.GetSystem<AudioSystem>()) return *s;
  return *world.AddSystem(std::make_unique<AudioSystem>());
}

bool AudioSystem::UseSdlDevice() {
  if (m_sdl) return true;
  std::string error;
  auto device = audio::SdlAudioDevice::Open(m_mixer, error);
  if (!device) {
    log::Error("no sound output, audio plays silently: " + error);
    return false;
  }
  // The old device is replaced only once the new one is open, so a failed open leaves the mixer
  // still driven.
  m_device = std::move(device);
  m_sdl = true;
  return true;
}

void AudioSystem::EndFrame(World& world) { m_device->EndFrame(world.time().unscaledDeltaTime); }

}  // namespace engine
