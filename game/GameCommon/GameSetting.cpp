/*
 * Holds the sound and music switches, loads and stores them as integers, and tells registered
 * listeners about changes. A setter that gets a new value updates the field, notifies, then saves;
 * an unchanged value does none of this.
 */
#include "GameCommon/GameSetting.h"

#include "engine/platform/PreferenceStore.h"

#include <algorithm>

IAudioSetting* GameSetting::Listener::Get() const {
  if (plain) return plain;
  // The reference holds the component side of the object, so the listener interface is reached by
  // a cast.
  return dynamic_cast<IAudioSetting*>(component.get());
}

bool GameSetting::Listener::Is(IAudioSetting* listener) const {
  if (plain) return plain == listener;
  auto* c = component.get();
  return c && dynamic_cast<IAudioSetting*>(c) == listener;
}

void GameSetting::Load() {
  auto& store = engine::prefs::Default();
  // A missing key means sound on and music off.
  m_SoundEffect = store.GetInt(SoundEffectKey, 1) == 1;
  m_BgMusic = store.GetInt(BgMusicKey, 0) == 1;
  m_TestingMode = true;
}

void GameSetting::Save() {
  auto& store = engine::prefs::Default();
  store.SetInt(SoundEffectKey, m_SoundEffect ? 1 : 0);
  store.SetInt(BgMusicKey, m_BgMusic ? 1 : 0);
  store.Save();
}

template <class F>
void GameSetting::Notify(F&& call) const {
  // A copy: a listener may register or leave while it is told.
  const auto listeners = audioSettings;
  // One removed during the round is still called in this round, as the copy keeps its entry.
  for (const auto& l : listeners)
    if (auto* listener = l.Get()) call(*listener);
}

void GameSetting::set_soundEffect(bool value) {
  if (value == m_SoundEffect) return;
  m_SoundEffect = value;
  Notify([value](IAudioSetting& l) { l.SetSound(value); });
  Save();
}

void GameSetting::set_bgMusic(bool value) {
  if (value == m_BgMusic) return;
  m_BgMusic = value;
  Notify([value](IAudioSetting& l) { l.SetMusic(value); });
  Save();
}

void GameSetting::set_testingMode(bool value) {
  if (value == m_TestingMode) return;
  m_TestingMode = value;
  Save();
}

void GameSetting::AddAudioSettingListener(IAudioSetting* listener) {
  if (!listener) return;
  Listener entry;
  if (auto* component = dynamic_cast<engine::Component*>(listener))
    entry.component = component;
  else
    entry.plain = listener;
  // Duplicates are not filtered: a listener added twice is told twice and needs two removals. One
  // that is not a component is held by raw pointer, so it must be removed before it is destroyed.
  audioSettings.push_back(entry);
  listener->SetMusic(m_BgMusic);
  listener->SetSound(m_SoundEffect);
}

void GameSetting::RemoveAudioSettingListener(IAudioSetting* listener) {
  if (!listener) return;
  auto it = std::find_if(audioSettings.begin(), audioSettings.end(), [&](const Listener& l) { return l.Is(listener); });
  if (it != audioSettings.end()) audioSettings.erase(it);
}
