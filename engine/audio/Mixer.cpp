/*
 * Keeps emitters by id, each with its parameters, at most one main voice and a list of one-shots,
 * and moves those voices through their clips. Control calls only edit that state; positions move
 * in Mix, which renders interleaved stereo, or in Advance, which renders nothing. Both drop the
 * voices that have finished. The entry points take m_mutex, so the device thread sees each edit
 * whole, while Step, AdvanceVoice and MixVoice rely on their caller holding it.
 */
#include "engine/audio/Mixer.h"

#include <algorithm>
#include <cmath>

namespace engine::audio {

namespace {

// Positions come from sums of float frame times; a voice this close to its end has finished.
constexpr double kEndEpsilon = 1e-6;

// Brings a voice that ran past its clip's end back into range: wraps a loop, and reports false for
// anything else that has finished.
bool KeepInRange(double& frame, int count, bool loop) {
  if (frame < count - kEndEpsilon) return true;
  // An empty clip ends even when looping, as there is no range to wrap into and fmod by 0 gives
  // NaN.
  if (!loop || count == 0) return false;
  // fmod handles several laps at once: frame 2050 of a 1000-frame loop becomes 50. A remainder
  // within the epsilon of the end counts as the start of the next lap.
  frame = std::fmod(frame, static_cast<double>(count));
  if (frame >= count - kEndEpsilon) frame = 0;
  return true;
}

}  // namespace

Mixer::EmitterId Mixer::AddEmitter(const EmitterParams& params) {
  std::lock_guard lock(m_mutex);
  // Ids count up and are not handed out again, so a stale id finds nothing instead of another
  // source's emitter.
  const EmitterId id = m_nextId++;
  m_emitters[id].params = params;
  return id;
}

void Mixer::RemoveEmitter(EmitterId id) {
  std::lock_guard lock(m_mutex);
  m_emitters.erase(id);
}

void Mixer::SetParams(EmitterId id, const EmitterParams& params) {
  std::lock_guard lock(m_mutex);
  if (auto it = m_emitters.find(id); it != m_emitters.end()) it->second.params = params;
}

void Mixer::Play(EmitterId id, std::shared_ptr<const AudioClip> clip, double startFrame) {
  std::lock_guard lock(m_mutex);
  // Replacing the whole voice is what makes a playing or paused clip start over, unpaused.
  if (auto it = m_emitters.find(id); it != m_emitters.end() && clip)
    it->second.main = Voice{std::move(clip), std::max(0.0, startFrame), 1.0f, false};
}

void Mixer::PlayOneShot(EmitterId id, std::shared_ptr<const AudioClip> clip, float volumeScale) {
  std::lock_guard lock(m_mutex);
  if (auto it = m_emitters.find(id); it != m_emitters.end() && clip)
    it->second.oneShots.push_back(Voice{std::move(clip), 0.0, std::max(0.0f, volumeScale), false});
}

void Mixer::Stop(EmitterId id) {
  std::lock_guard lock(m_mutex);
  if (auto it = m_emitters.find(id); it != m_emitters.end()) {
    it->second.main.reset();
    it->second.oneShots.clear();
  }
}

// The flag sits on each voice, not on the emitter, so a voice started after a pause plays at once.
void Mixer::SetPaused(EmitterId id, bool paused) {
  std::lock_guard lock(m_mutex);
  auto it = m_emitters.find(id);
  if (it == m_emitters.end()) return;
  if (it->second.main) it->second.main->paused = paused;
  for (auto& v : it->second.oneShots) v.paused = paused;
}

bool Mixer::Seek(EmitterId id, double frame) {
  std::lock_guard lock(m_mutex);
  auto it = m_emitters.find(id);
  if (it == m_emitters.end() || !it->second.main) return false;
  it->second.main->frame = std::max(0.0, frame);
  return true;
}

EmitterState Mixer::State(EmitterId id) const {
  std::lock_guard lock(m_mutex);
  EmitterState s;
  auto it = m_emitters.find(id);
  if (it == m_emitters.end()) return s;
  const Emitter& e = it->second;
  if (e.main) {
    s.hasMain = true;
    s.mainFrame = e.main->frame;
    // Finished voices are removed as they end, so one that is present and not paused counts as
    // sounding, even when muted.
    s.sounding = !e.main->paused;
  }
  s.sounding =
      s.sounding || std::any_of(e.oneShots.begin(), e.oneShots.end(), [](const Voice& v) { return !v.paused; });
  return s;
}

void Mixer::SetSampleRate(int rate) {
  std::lock_guard lock(m_mutex);
  // At least 1, because Step divides by it.
  m_sampleRate = std::max(1, rate);
}

void Mixer::SetMasterVolume(float volume) {
  std::lock_guard lock(m_mutex);
  m_masterVolume = std::clamp(volume, 0.0f, 1.0f);
}

int Mixer::voiceCount() const {
  std::lock_guard lock(m_mutex);
  std::size_t n = 0;
  for (const auto& [id, e] : m_emitters) n += (e.main ? 1 : 0) + e.oneShots.size();
  return static_cast<int>(n);
}

// Clip frames to move per device frame: a 22050 Hz clip at pitch 2 on a 44100 Hz device gives
// 22050 * 2 / 44100 = 1. Pitch 0 gives 0, so the voice stays in place and does not finish.
double Mixer::Step(const Voice& v, const EmitterParams& p) const {
  return v.clip->frequency() * static_cast<double>(std::max(0.0f, p.pitch)) / m_sampleRate;
}

// Returns false when the voice has finished and the caller must drop it; a paused voice is kept
// untouched.
bool Mixer::AdvanceVoice(Voice& v, const EmitterParams& p, bool loop, std::int64_t frames) const {
  if (v.paused) return true;
  v.frame += Step(v, p) * static_cast<double>(frames);
  return KeepInRange(v.frame, v.clip->samples(), loop);
}

bool Mixer::MixVoice(Voice& v, const EmitterParams& p, bool loop, float* out, int frames) const {
  if (v.paused) return true;
  const float gain = p.mute ? 0.0f : p.volume * v.volumeScale * m_masterVolume;
  // A silent voice skips the sample loop but still moves on, so it ends when it would have if
  // heard.
  if (gain == 0.0f) return AdvanceVoice(v, p, loop, frames);
  const std::vector<float>& data = v.clip->data();
  const int channels = v.clip->channels();
  const int count = v.clip->samples();
  const int right = channels > 1 ? 1 : 0;  // mono feeds both sides; beyond stereo, the first two
  const double step = Step(v, p);
  for (int i = 0; i < frames; ++i) {
    // Checked before every read, since a step may jump several frames; this keeps `at` inside the
    // clip. A voice that ends midway adds nothing to the rest of the buffer.
    if (!KeepInRange(v.frame, count, loop)) return false;
    const int at = static_cast<int>(v.frame);
    // The last frame blends into frame 0 in a loop, which avoids a jump at the seam; otherwise it
    // blends with itself.
    const int next = at + 1 < count ? at + 1 : (loop ? 0 : at);
    const float t = static_cast<float>(v.frame - at);
    const float* a = &data[static_cast<std::size_t>(at) * channels];
    const float* b = &data[static_cast<std::size_t>(next) * channels];
    // Linear interpolation, added to what other voices wrote: at frame 10.25, between 0.2 and 0.6,
    // the value is 0.2 + 0.4 * 0.25 = 0.3 before gain.
    out[2 * i] += gain * (a[0] + (b[0] - a[0]) * t);
    out[2 * i + 1] += gain * (a[right] + (b[right] - a[right]) * t);
    v.frame += step;
  }
  // Tests the position after the last step too, so a voice that ends exactly with the buffer is
  // dropped now and not reported as sounding until the next Mix.
  return KeepInRange(v.frame, count, loop);
}

void Mixer::Mix(float* out, int frames) {
  std::lock_guard lock(m_mutex);
  std::fill(out, out + 2 * static_cast<std::size_t>(std::max(0, frames)), 0.0f);
  // Plain references, not a structured binding: clang 14 cannot capture one in a lambda.
  for (auto& entry : m_emitters) {
    Emitter& e = entry.second;
    if (e.main && !MixVoice(*e.main, e.params, e.params.loop, out, frames)) e.main.reset();
    // One-shots pass false for loop, so the emitter's loop setting cannot keep them alive.
    std::erase_if(e.oneShots, [&](Voice& v) { return !MixVoice(v, e.params, false, out, frames); });
  }
  // Clamped only after all voices are summed: 0.7 + 0.7 becomes 1, while 0.7 + 0.7 - 0.5 keeps its
  // true 0.9.
  for (int i = 0; i < 2 * frames; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

// Follows the same ending rules as Mix, but moves each voice in one step however many frames pass.
void Mixer::Advance(std::int64_t frames) {
  std::lock_guard lock(m_mutex);
  for (auto& entry : m_emitters) {
    Emitter& e = entry.second;
    if (e.main && !AdvanceVoice(*e.main, e.params, e.params.loop, frames)) e.main.reset();
    std::erase_if(e.oneShots, [&](Voice& v) { return !AdvanceVoice(v, e.params, false, frames); });
  }
}

}  // namespace engine::audio
