#pragma once
// The sound card through SDL: its callback thread renders the mixer at the card's own pace.
#include "engine/audio/AudioDevice.h"

#include <memory>
#include <string>

namespace engine::audio {

class SdlAudioDevice final : public AudioDevice {
 public:
  // Opens the default output (stereo float); null with the reason in `error` when SDL audio or
  // the device cannot be opened. The mixer must outlive the device.
  static std::unique_ptr<SdlAudioDevice> Open(Mixer& mixer, std::string& error);
  ~SdlAudioDevice() override;
  SdlAudioDevice(const SdlAudioDevice&) = delete;
  SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

  void EndFrame(float) override {}  // the callback keeps time

 private:
  explicit SdlAudioDevice(std::uint32_t device) : m_device(device) {}
  std::uint32_t m_device;
};

}  // namespace engine::audio
