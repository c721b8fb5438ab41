#pragma once
// What the settings store pushes its two sound switches into.

class IAudioSetting {
 public:
  virtual ~IAudioSetting() = default;
  virtual void SetMusic(bool musicOn) = 0;
  virtual void SetSound(bool soundOn) = 0;
};
