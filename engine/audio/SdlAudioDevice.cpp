#include "engine/audio/SdlAudioDevice.h"

#include <SDL.h>

namespace engine::audio {

namespace {

void Render(void* userdata, Uint8* stream, int length) {
  const int frames = length / static_cast<int>(2 * sizeof(float));
  static_cast<Mixer*>(userdata)->Mix(reinterpret_cast<float*>(stream), frames);
}

}  // namespace

std::unique_ptr<SdlAudioDevice> SdlAudioDevice::Open(Mixer& mixer, std::string& error) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    error = SDL_GetError();
    return nullptr;
  }
  SDL_AudioSpec want{};
  want.freq = 48000;
  want.format = AUDIO_F32SYS;
  want.channels = 2;
  want.samples = 1024;  // about 21 ms: short enough for effects, long enough not to starve
  want.callback = &Render;
  want.userdata = &mixer;
  SDL_AudioSpec have{};
  const SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
  if (device == 0) {
    error = SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  // The callback is not running yet (the device opens paused), so the rate is set before any mix.
  mixer.SetSampleRate(have.freq);
  SDL_PauseAudioDevice(device, 0);
  return std::unique_ptr<SdlAudioDevice>(new SdlAudioDevice(device));
}

SdlAudioDevice::~SdlAudioDevice() {
  SDL_CloseAudioDevice(m_device);  // returns once the callback has finished for good
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

}  // namespace engine::audio
