#pragma once
// Mixes every sounding voice into interleaved stereo float frames at the device rate.
//
// Each audio source owns one emitter: its parameters (volume, pitch, loop, mute), one main voice
// (Play) and any number of one-shot voices. Positions are kept in clip frames, so pitch and the
// clip's own rate decide how fast a voice moves: clip rate × pitch / device rate frames per output
// frame, sampled with linear interpolation.
//
// Thread-safe: a device thread renders while the main thread starts, stops and queries voices.
// Every public call takes the one lock; clips are immutable, so a voice keeps reading the samples
// it holds even after the main thread has let its clip go.
#include "engine/audio/AudioClip.h"

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <unordered_map>
#include <vector>

namespace engine::audio {

struct EmitterParams {
  float volume = 1.0f;
  float pitch = 1.0f;  // playback rate; below zero counts as zero
  bool loop = false;   // the main voice only; one-shots never loop
  bool mute = false;   // silent, but the voices still move on
};

struct EmitterState {
  bool sounding = false;  // some voice is neither paused nor finished
  bool hasMain = false;   // the main voice has neither finished nor been stopped (it may be paused)
  double mainFrame = 0;   // its position in clip frames
};

class Mixer {
 public:
  using EmitterId = std::uint64_t;

  EmitterId AddEmitter(const EmitterParams& params);
  void RemoveEmitter(EmitterId id);
  void SetParams(EmitterId id, const EmitterParams& params);
  // Replaces the main voice with a new one starting at startFrame.
  void Play(EmitterId id, std::shared_ptr<const AudioClip> clip, double startFrame);
  // Adds a voice that plays the clip once at the emitter's volume × volumeScale.
  void PlayOneShot(EmitterId id, std::shared_ptr<const AudioClip> clip, float volumeScale);
  // Ends every voice of the emitter.
  void Stop(EmitterId id);
  // Pauses or resumes the voices the emitter has now; later voices start unpaused.
  void SetPaused(EmitterId id, bool paused);
  // Moves the main voice; false when there is none.
  bool Seek(EmitterId id, double frame);
  EmitterState State(EmitterId id) const;

  void SetSampleRate(int rate);
  void SetMasterVolume(float volume);  // clamped to [0, 1]
  // Voices that are sounding or paused, over all emitters.
  int voiceCount() const;

  // Renders `frames` stereo frames (left, right) into out and moves every voice on.
  void Mix(float* out, int frames);
  // Moves every voice on by `frames` device frames without rendering.
  void Advance(std::int64_t frames);

 private:
  struct Voice {
    std::shared_ptr<const AudioClip> clip;
    double frame = 0;
    float volumeScale = 1.0f;
    bool paused = false;
  };
  struct Emitter {
    EmitterParams params;
    std::optional<Voice> main;
    std::vector<Voice> oneShots;
  };

  // Clip frames per device frame. The lock is held by the callers of these three.
  double Step(const Voice& v, const EmitterParams& p) const;
  // Moves a voice on by device frames; false once it has finished.
  bool AdvanceVoice(Voice& v, const EmitterParams& p, bool loop, std::int64_t frames) const;
  // Adds a voice's next frames into out and moves it on; false once it has finished.
  bool MixVoice(Voice& v, const EmitterParams& p, bool loop, float* out, int frames) const;

  mutable std::mutex m_mutex;
  std::unordered_map<EmitterId, Emitter> m_emitters;
  EmitterId m_nextId = 1;
  int m_sampleRate = 44100;
  float m_masterVolume = 1.0f;
};

}  // namespace engine::audio
