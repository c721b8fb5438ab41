#pragma once
// Plays clips on a node through its world's mixer. One main clip (Play/Stop/Pause, loop, time)
// plus any number of overlapping one-shots. Playback stops when the component is disabled or its
// node is deactivated or destroyed; with playOnAwake the clip starts each time it is enabled.
#include "engine/audio/AudioClip.h"
#include "engine/audio/Mixer.h"
#include "engine/core/Component.h"
#include "engine/core/Reflection.h"

#include <memory>

namespace engine {

class AudioSource final : public Component {
  ENGINE_COMPONENT(AudioSource, Component)

 public:
  const std::shared_ptr<AudioClip>& clip() const { return m_clip; }
  // Another clip stops whatever the source is playing.
  void SetClip(std::shared_ptr<AudioClip> clip);
  float volume() const { return m_volume; }
  void SetVolume(float volume);  // clamped to [0, 1]
  // Playback rate: 2 plays twice as fast (an octave up) and so finishes in half the time.
  float pitch() const { return m_pitch; }
  void SetPitch(float pitch);  // clamped to [0, 3]
  bool loop() const { return m_loop; }
  void SetLoop(bool loop);
  bool mute() const { return m_mute; }
  void SetMute(bool mute);  // silent, but playback goes on
  bool playOnAwake() const { return m_playOnAwake; }
  void SetPlayOnAwake(bool play) { m_playOnAwake = play; }

  // Plays the clip from the position set by SetTime while stopped (else the beginning); a clip
  // that is playing or paused starts over. Does nothing without a clip; refused (warning) while
  // the source is disabled or its node inactive.
  void Play();
  // Ends the clip and every one-shot; time goes back to 0.
  void Stop();
  // Holds everything playing now where it is; UnPause goes on from there.
  void Pause();
  void UnPause();
  // Plays a clip once on top of whatever plays, at volume × volumeScale; repeated calls overlap.
  void PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale = 1.0f);

  // Something is sounding: the clip or a one-shot, not paused and not finished.
  bool isPlaying() const;
  // Position of the clip in seconds and in frames; settable while playing, paused or stopped.
  float time() const;
  void SetTime(float seconds);
  int timeSamples() const;
  void SetTimeSamples(int frames);

  void OnValidate() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  audio::EmitterParams params() const { return {m_volume, m_pitch, m_loop, m_mute}; }
  // The world's mixer; creates this source's emitter on first use.
  audio::Mixer& MixerWithEmitter();
  // The mixer when this source has an emitter, else null.
  audio::Mixer* ExistingMixer() const;
  void PushParams();
  bool CanPlay(const char* what) const;
  // Position of the clip in clip frames: the main voice's, or where the next Play starts.
  double Frame() const;
  void SetFrame(double frame);

  std::shared_ptr<AudioClip> m_clip;
  float m_volume = 1.0f;
  float m_pitch = 1.0f;
  bool m_loop = false;
  bool m_playOnAwake = true;
  bool m_mute = false;

  audio::Mixer::EmitterId m_emitter = 0;
  double m_cueFrame = 0;  // where the next Play starts
};

}  // namespace engine
