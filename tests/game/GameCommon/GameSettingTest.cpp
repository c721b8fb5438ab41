/*
 * Runs the sound and music switches against a preference store in a temporary directory. Load
 * takes the stored values, a change is written back and passed to the registered listeners, and a
 * listener is told the current state when it is added. The last test puts a real audio controller
 * in the listener's place and destroys it while it is still registered.
 */
#include "Common/AudioController.h"
#include "GameCommon/GameSetting.h"
#include "engine/base/Paths.h"
#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/platform/PreferenceStore.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Keeps the calls in order, so a test can check their sequence as well as their number.
struct RecordingListener : IAudioSetting {
  std::vector<std::string> calls;
  void SetMusic(bool on) override { calls.push_back(on ? "music on" : "music off"); }
  void SetSound(bool on) override { calls.push_back(on ? "sound on" : "sound off"); }
};

class Settings : public ::testing::Test {
 protected:
  // The directory is set first, so that the default store opened after the reset works in it and
  // no test sees another's values.
  Settings() {
    engine::paths::SetUserDataDir(dir.path());
    engine::prefs::ResetDefault();
  }
  // Runs before the members are destroyed, so the store is let go while its directory still
  // exists.
  ~Settings() override { engine::prefs::ResetDefault(); }

  static engine::PreferenceStore& store() { return engine::prefs::Default(); }

  testing_support::TempDir dir;
};

TEST_F(Settings, AFreshInstallHasSoundOnAndMusicOffAndWritesNothing) {
  GameSetting setting;
  setting.Load();
  EXPECT_TRUE(setting.soundEffect());
  EXPECT_FALSE(setting.bgMusic());
  EXPECT_TRUE(setting.testingMode());
  // Sound is on already, so setting it again is no change and must not create a key.
  setting.set_soundEffect(true);
  EXPECT_FALSE(store().HasKey(GameSetting::SoundEffectKey));
  EXPECT_FALSE(store().HasKey(GameSetting::BgMusicKey));
}

TEST_F(Settings, OnlyAStoredOneReadsAsOn) {
  struct Case {
    int stored;
    bool on;
  } cases[] = {{1, true}, {0, false}, {2, false}, {-1, false}};
  for (const auto& c : cases) {
    store().SetInt(GameSetting::SoundEffectKey, c.stored);
    store().SetInt(GameSetting::BgMusicKey, c.stored);
    // A new object for each row, so that its state comes from Load alone and not from the row
    // before.
    GameSetting setting;
    setting.Load();
    EXPECT_EQ(setting.soundEffect(), c.on) << c.stored;
    EXPECT_EQ(setting.bgMusic(), c.on) << c.stored;
  }
}

TEST_F(Settings, AChangeTellsEveryListenerOnceAndPersists) {
  GameSetting setting;
  setting.Load();
  RecordingListener first, second;
  setting.AddAudioSettingListener(&first);
  setting.AddAudioSettingListener(nullptr);
  setting.AddAudioSettingListener(&second);
  // Adding a listener replays the current state to it, music before sound. The lists are then
  // cleared to leave only later changes.
  EXPECT_EQ(first.calls, (std::vector<std::string>{"music off", "sound on"}));
  first.calls.clear();
  second.calls.clear();

  setting.set_bgMusic(true);
  // The same value again: neither listener may hear of it twice.
  setting.set_bgMusic(true);
  setting.RemoveAudioSettingListener(&second);
  setting.set_soundEffect(false);
  EXPECT_EQ(first.calls, (std::vector<std::string>{"music on", "sound off"}));
  // It was removed between the two changes, so it knows of the music but not of the sound.
  EXPECT_EQ(second.calls, (std::vector<std::string>{"music on"}));

  engine::prefs::ResetDefault();  // read back from the file
  // The fallback of -1 would give away a key that was never written.
  EXPECT_EQ(store().GetInt(GameSetting::BgMusicKey, -1), 1);
  EXPECT_EQ(store().GetInt(GameSetting::SoundEffectKey, -1), 0);
  GameSetting again;
  again.Load();
  EXPECT_TRUE(again.bgMusic());
  EXPECT_FALSE(again.soundEffect());
}

TEST_F(Settings, TheSwitchesMuteTheAudioControllerAndForgetItWithItsNode) {
  engine::World world(std::make_unique<engine::SimulatedClock>(0.02));
  auto* audio = engine::Node::Create("AudioController")->AddComponent<AudioController>();
  GameSetting setting;
  setting.Load();
  setting.AddAudioSettingListener(audio);
  EXPECT_FALSE(audio->MusicOn);
  EXPECT_TRUE(audio->SoundOn);
  setting.set_soundEffect(false);
  EXPECT_FALSE(audio->SoundOn);
  setting.set_bgMusic(true);
  EXPECT_TRUE(audio->MusicOn);

  // The controller is not removed from the listeners first; the setting has to notice by itself
  // that it is gone.
  world.DestroyImmediate(audio->node());
  setting.set_bgMusic(false);  // must not reach the destroyed controller
  EXPECT_EQ(store().GetInt(GameSetting::BgMusicKey, -1), 0);
}

}  // namespace
