/*
 * Turns sound requests into playing audio sources. The named helpers load a clip and end in the
 * general Play, which checks the switches, takes a source from the pool unless one is given, and
 * records it in activeList. LateUpdate passes sources that no longer play to Stop, which returns
 * them to the pool, except the music source, which is kept so that it can be started again. Awake
 * creates the pool, so it has to run before the first request for a pooled source, which otherwise
 * yields null.
 */
#include "Common/AudioController.h"

#include "Common/ResourceManager.h"
#include "UtilityShared/GameDebug.h"
#include "engine/core/Node.h"
#include "engine/core/ReflectionJson.h"
#include "engine/core/World.h"

#include <algorithm>

ENGINE_REGISTER_COMPONENT(AudioController) {
  ENGINE_FIELD(MusicOn);
  ENGINE_FIELD(SoundOn);
}

AudioController* AudioController::instance() {
  // The Ref tests false once its controller is destroyed, so the search runs again instead of
  // returning a dangling pointer.
  if (_instance) return _instance.get();
  for (const auto& root : engine::World::current().roots())
    if (auto* found = root->GetComponentInChildren<AudioController>()) {
      _instance = found;
      return found;
    }
  _instance = engine::Node::Create("AudioController")->AddComponent<AudioController>();
  return _instance.get();
}

void AudioController::Awake() {
  Component::Awake();
  pool = node()->AddComponent<Pool>();
  pool->SetTemplate(ResourceManager::Load<engine::Node>(audioSourceTemplatePath));
}

void AudioController::SetMusic(bool isOn) {
  // Only a change acts: switching on what is already on must not restart the track.
  if (isOn != MusicOn) {
    if (!isOn)
      StopAllMusic();
    else if (musicSource)
      musicSource->Play();
  }
  MusicOn = isOn;
}

void AudioController::SetSound(bool isOn) { SoundOn = isOn; }

// Pass the volume as a float: an int or double converts equally well to bool and float, so the
// call would be ambiguous with the loop overload.
engine::AudioSource* AudioController::PlayUISound(std::string_view audio, float volume) {
  return PlayUISound(audio, false, volume);
}

engine::AudioSource* AudioController::PlayUISound(std::string_view audio, bool loop, float volume) {
  return Play(ResourceManager::LoadUIAudio(audio), transform()->position(), loop, nullptr, false, volume);
}

engine::AudioSource* AudioController::PlayBattleSound(std::string_view audio, const engine::Vector3& position,
                                                      float volume) {
  return PlayBattleSound(audio, position, false, volume);
}

engine::AudioSource* AudioController::PlayBattleSound(std::string_view audio, const engine::Vector3& position,
                                                      bool loop, float volume) {
  return Play(ResourceManager::LoadBattleSceneAudio(audio), position, loop, nullptr, false, volume);
}

engine::AudioSource* AudioController::PlayPetSound(int petId, std::string_view audio, const engine::Vector3& position,
                                                   float volume) {
  return Play(ResourceManager::LoadPetSceneAudio(petId, audio), position, false, nullptr, false, volume);
}

engine::AudioSource* AudioController::Play(const Clip& clip) {
  return Play(clip, transform()->position(), false, nullptr, false, 1.0f);
}

engine::AudioSource* AudioController::Play(const Clip& clip, const engine::Vector3& pos, float volume) {
  return Play(clip, pos, false, nullptr, false, volume);
}

engine::AudioSource* AudioController::Play(const Clip& clip, bool loop) {
  return Play(clip, transform()->position(), loop, nullptr, false, 1.0f);
}

engine::AudioSource* AudioController::Play(const Clip& clip, const engine::Vector3& pos, bool loop,
                                           engine::AudioSource* source, bool isMusic, float volume) {
  if (!clip) {
    GameDebug::LogError("要播放的音效为空！");
    return nullptr;
  }
  // A track asked for while music is off is not remembered: musicSource keeps its old value, and
  // that is what SetMusic(true) starts.
  if (!(isMusic ? MusicOn : SoundOn)) return nullptr;
  engine::AudioSource* playing = source;
  if (!playing) {
    engine::Node* go = pool ? pool->Gen() : nullptr;
    if (!go) return nullptr;
    playing = go->GetComponent<engine::AudioSource>();
    if (!playing) {
      GameDebug::LogError(audioSourceTemplatePath + " has no audio source");
      // Gen has already taken the node, so it goes back before the request fails.
      pool->Recycle(go);
      return nullptr;
    }
  }
  // Applied before the loop test, so asking again for a running loop on its source still moves it
  // and changes its volume.
  playing->transform()->SetPosition(pos);
  playing->SetVolume(volume);
  // A running loop asked for again keeps playing where it is.
  const bool sameLoop = loop && playing->loop() && playing->clip() == clip && playing->isPlaying();
  if (!sameLoop) {
    playing->SetClip(clip);
    playing->SetLoop(loop);
    playing->node()->SetActive(true);
    playing->Play();
  }
  // A source passed in is not added: one still handed out is listed already, and one the caller
  // owns stays out of the sweep.
  if (!source) activeList.emplace_back(playing);
  if (isMusic) {
    // Replaying the music on its own source must not stop what was just started.
    if (musicSource && musicSource.get() != playing) Stop(musicSource.get());
    // The old track was stopped while it was still musicSource, so Stop did not pool it. Once
    // replaced here, it is an ordinary idle entry, and if it is in activeList the next LateUpdate
    // gives it back.
    musicSource = playing;
  }
  return playing;
}

// Stop compares clip pointers, so this finds the sound only when loading the name again yields the
// same clip object.
void AudioController::StopBattleSound(std::string_view audio) { Stop(ResourceManager::LoadBattleSceneAudio(audio)); }

void AudioController::Stop(const Clip& clip) {
  if (!clip) return;
  for (const auto& source : activeList)
    if (source && source->clip() == clip) {
      // The return right after this is needed: Stop can erase from activeList, which would
      // invalidate the loop.
      Stop(source.get());
      return;
    }
}

void AudioController::Stop(engine::AudioSource* audioSource) {
  if (!audioSource) return;
  audioSource->Stop();
  if (audioSource == musicSource.get()) return;
  audioSource->SetVolume(1.0f);
  std::erase(activeList, engine::Ref<engine::AudioSource>(audioSource));
  if (pool) pool->Recycle(audioSource->node());
}

void AudioController::StopAllMusic() {
  if (musicSource) musicSource->Stop();
}

void AudioController::PauseMusic() {
  if (MusicOn && musicSource) musicSource->Pause();
}

void AudioController::ResumeMusic() {
  // The MusicOn test keeps a resume from starting a track that SetMusic(false) stopped.
  if (MusicOn && musicSource) musicSource->Play();
}

void AudioController::SetMusicSpeed(float speed) {
  if (musicSource) musicSource->SetPitch(speed);
}

void AudioController::LateUpdate() {
  // Sources destroyed from outside simply leave the list.
  std::erase_if(activeList, [](const engine::Ref<engine::AudioSource>& s) { return !s; });
  // Collected first because Stop erases from activeList, which must not change while it is walked.
  // The walk needs no null test, as dead entries were just removed.
  std::vector<engine::AudioSource*> finished;
  for (const auto& source : activeList)
    if (!source->isPlaying()) finished.push_back(source.get());
  for (engine::AudioSource* source : finished) Stop(source);
}

void AudioController::OnApplicationPause(bool paused) {
  if (!paused && MusicOn && musicSource) musicSource->Play();
}
