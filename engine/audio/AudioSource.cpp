#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioSystem.h"
#include "engine/base/Log.h"
#include "engine/core/ReflectionJson.h"

#include <algorithm>

namespace engine {

ENGINE_REGISTER_COMPONENT(AudioSource) {
  f("clip", &AudioSource::m_clip);
  f("volume", &AudioSource::m_volume);
  f("pitch", &AudioSource::m_pitch);
  f("loop", &AudioSource::m_loop);
  f("playOnAwake", &AudioSource::m_playOnAwake);
  f("mute", &AudioSource::m_mute);
}

namespace {
constexpr float kMaxPitch = 3.0f;
}

// An id of 0 means this source has no emitter yet.
audio::Mixer& AudioSource::MixerWithEmitter() {
  audio::Mixer& mixer = AudioSystem::Of(world()).mixer();
  if (m_emitter == 0) m_emitter = mixer.AddEmitter(params());
  return mixer;
}

audio::Mixer* AudioSource::ExistingMixer() const {
  if (m_emitter == 0) return nullptr;
  // GetSystem rather than Of, so stopping, querying or destroying a source never adds an audio
  // system to the world.
  auto* system = world().GetSystem<AudioSystem>();
  return system ? &system->mixer() : nullptr;
}

void AudioSource::PushParams() {
  if (auto* mixer = ExistingMixer()) mixer->SetParams(m_emitter, params());
}

void AudioSource::SetClip(std::shared_ptr<AudioClip> clip) {
  // Setting the same clip again leaves playback and position alone. For another clip, Stop also
  // clears the cue, which was a position in the old one.
  if (clip == m_clip) return;
  Stop();
  m_clip = std::move(clip);
}

void AudioSource::SetVolume(float volume) {
  m_volume = std::clamp(volume, 0.0f, 1.0f);
  PushParams();
}

void AudioSource::SetPitch(float pitch) {
  m_pitch = std::clamp(pitch, 0.0f, kMaxPitch);
  PushParams();
}

void AudioSource::SetLoop(bool loop) {
  m_loop = loop;
  PushParams();
}

void AudioSource::SetMute(bool mute) {
  m_mute = mute;
  PushParams();
}

bool AudioSource::CanPlay(const char* what) const {
  if (isActiveAndEnabled()) return true;
  log::Warning(std::string(what) + " refused on '" + (node() ? node()->Path() : std::string("?")) +
               "': the audio source is disabled or its node inactive");
  return false;
}

void AudioSource::Play() {
  if (!m_clip || !CanPlay("Play")) return;
  audio::Mixer& mixer = MixerWithEmitter();
  // The cue is used once: with a 44100 Hz clip, SetTime(2) while stopped starts this Play at frame
  // 88200, and the next Play starts at 0. A refused Play returns earlier and keeps the cue.
  mixer.Play(m_emitter, m_clip, m_cueFrame);
  m_cueFrame = 0;
}

void AudioSource::Stop() {
  m_cueFrame = 0;
  if (auto* mixer = ExistingMixer()) mixer->Stop(m_emitter);
}

void AudioSource::Pause() {
  if (auto* mixer = ExistingMixer()) mixer->SetPaused(m_emitter, true);
}

void AudioSource::UnPause() {
  if (auto* mixer = ExistingMixer()) mixer->SetPaused(m_emitter, false);
}

void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale) {
  if (!clip) {
    log::Error("PlayOneShot on '" + (node() ? node()->Path() : std::string("?")) + "' was given no clip");
    return;
  }
  if (!CanPlay("PlayOneShot")) return;
  audio::Mixer& mixer = MixerWithEmitter();
  mixer.PlayOneShot(m_emitter, std::move(clip), volumeScale);
}

bool AudioSource::isPlaying() const {
  auto* mixer = ExistingMixer();
  return mixer && mixer->State(m_emitter).sounding;
}

// The mixer drops a main voice that has finished, so the position then falls back to the cue,
// which is 0 after a Play.
double AudioSource::Frame() const {
  if (auto* mixer = ExistingMixer()) {
    const audio::EmitterState s = mixer->State(m_emitter);
    if (s.hasMain) return s.mainFrame;
  }
  return m_cueFrame;
}

void AudioSource::SetFrame(double frame) {
  if (!m_clip) return;
  // The end itself is allowed: a playing clip sought there finishes at the next mixer step, or
  // wraps to the start when looping.
  frame = std::clamp(frame, 0.0, static_cast<double>(m_clip->samples()));
  // One call: the device thread may end the voice at any moment.
  auto* mixer = ExistingMixer();
  if (!mixer || !mixer->Seek(m_emitter, frame)) m_cueFrame = frame;
}

float AudioSource::time() const { return m_clip ? static_cast<float>(Frame() / m_clip->frequency()) : 0.0f; }
void AudioSource::SetTime(float seconds) {
  if (m_clip) SetFrame(static_cast<double>(seconds) * m_clip->frequency());
}
int AudioSource::timeSamples() const { return static_cast<int>(Frame()); }
void AudioSource::SetTimeSamples(int frames) { SetFrame(frames); }

// Reflection exposes the fields themselves, so values can arrive without passing the setters; the
// same limits are applied again here before the mixer gets them.
void AudioSource::OnValidate() {
  m_volume = std::clamp(m_volume, 0.0f, 1.0f);
  m_pitch = std::clamp(m_pitch, 0.0f, kMaxPitch);
  PushParams();
}

void AudioSource::OnEnable() {
  if (m_playOnAwake) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::OnDestroy() {
  if (auto* mixer = ExistingMixer()) mixer->RemoveEmitter(m_emitter);
  // With the id back at 0, later calls find no mixer and do not touch the removed emitter.
  m_emitter = 0;
}

}  // namespace engine
