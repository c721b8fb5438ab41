#pragma once
// All of the game's sound: effects for the interface and the run, looping effects and one music
// track at a time. Each playing sound gets its own pooled audio-source node; a sweep after all
// per-frame updates gives finished ones back. The music and sound switches decide whether a
// request plays at all; the settings store drives them through IAudioSetting.
#include "Common/IAudioSetting.h"
#include "Common/Pool.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Reflection.h"
#include "engine/math/Vector.h"

#include <memory>
#include <string_view>
#include <vector>

class AudioController : public engine::Component, public IAudioSetting {
  ENGINE_COMPONENT(AudioController, engine::Component)
 public:
  using Clip = std::shared_ptr<engine::AudioClip>;

  static inline const std::string audioSourceTemplatePath = "Shared/Prefabs/AudioSource";

  // The known controller, else the first one in the loaded scenes, else a new "AudioController" node.
  static AudioController* instance();

  bool MusicOn = true;
  bool SoundOn = true;
  engine::Ref<Pool> pool;
  // Every source handed out and not yet given back, in handing-out order (the music source too).
  std::vector<engine::Ref<engine::AudioSource>> activeList;
  engine::Ref<engine::AudioSource> musicSource;

  // Off stops the music; on starts the existing music source again from its beginning.
  void SetMusic(bool isOn) override;
  // Sounds already playing go on.
  void SetSound(bool isOn) override;

  engine::AudioSource* PlayUISound(std::string_view audio, float volume = 1.0f);
  engine::AudioSource* PlayUISound(std::string_view audio, bool loop, float volume = 1.0f);
  engine::AudioSource* PlayBattleSound(std::string_view audio, const engine::Vector3& position, float volume = 1.0f);
  engine::AudioSource* PlayBattleSound(std::string_view audio, const engine::Vector3& position, bool loop,
                                       float volume = 1.0f);
  engine::AudioSource* PlayPetSound(int petId, std::string_view audio, const engine::Vector3& position,
                                    float volume = 0.65f);

  engine::AudioSource* Play(const Clip& clip);
  engine::AudioSource* Play(const Clip& clip, const engine::Vector3& pos, float volume = 1.0f);
  engine::AudioSource* Play(const Clip& clip, bool loop);
  // The general form: on `source` when given (else a pooled one); null when nothing plays.
  engine::AudioSource* Play(const Clip& clip, const engine::Vector3& pos, bool loop, engine::AudioSource* source,
                            bool isMusic, float volume);

  void StopBattleSound(std::string_view audio);
  // The first active source (in handing-out order) playing `clip`.
  void Stop(const Clip& clip);
  // Stops it; a source other than the music source goes back to the pool with volume 1.
  void Stop(engine::AudioSource* audioSource);
  // Stops the music source; it stays the music source.
  void StopAllMusic();
  void PauseMusic();
  void ResumeMusic();
  void SetMusicSpeed(float speed);

  void Awake() override;
  void LateUpdate() override;
  void OnApplicationPause(bool paused) override;

 private:
  static inline engine::Ref<AudioController> _instance;
};
