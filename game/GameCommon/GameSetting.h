#pragma once
// The player's two sound switches, kept in the preference store ("_GameSetting_SoundEffect_",
// "_GameSetting_BGM_"; 1 is on, anything else off) and pushed to the audio listeners on change.
// Listeners that are components are held weakly: one destroyed with its node is skipped.
#include "Common/IAudioSetting.h"

#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <string>
#include <vector>

class GameSetting {
 public:
  static inline const std::string SoundEffectKey = "_GameSetting_SoundEffect_";
  static inline const std::string BgMusicKey = "_GameSetting_BGM_";

  // Reads both switches; notifies nobody, writes nothing.
  void Load();
  // Stores both switches and flushes the store to disk.
  void Save();

  bool soundEffect() const { return m_SoundEffect; }
  void set_soundEffect(bool value);
  bool bgMusic() const { return m_BgMusic; }
  void set_bgMusic(bool value);
  // Always on; a change is kept in memory only.
  bool testingMode() const { return true; }
  void set_testingMode(bool value);
  void LoadTestingMode() { m_TestingMode = true; }

  // The new listener hears the current music and then the sound switch at once.
  void AddAudioSettingListener(IAudioSetting* listener);
  void RemoveAudioSettingListener(IAudioSetting* listener);

 private:
  // A registered listener: a component through a weak reference, anything else directly.
  struct Listener {
    IAudioSetting* plain = nullptr;
    engine::Ref<engine::Component> component;
    IAudioSetting* Get() const;
    bool Is(IAudioSetting* listener) const;
  };
  template <class F>
  void Notify(F&& call) const;

  std::vector<Listener> audioSettings;
  bool m_SoundEffect = true;
  bool m_BgMusic = false;
  bool m_TestingMode = false;
};
