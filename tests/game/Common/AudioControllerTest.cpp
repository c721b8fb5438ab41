/*
 * Checks how sound requests travel from game code to pooled audio sources and back. A request
 * looks up a clip, passes the music or sound switch, takes a source from the controller's pool and
 * lists it in activeList; a sweep in a later frame returns sources that have ended. The current
 * music source is exempt from that sweep, so that it can be restarted. Sources supplied by a
 * caller bypass both list and pool. Time advances 0.25 s per frame, and the clip lengths are
 * chosen against that step.
 */
#include "Common/Audio.h"
#include "Common/AudioController.h"
#include "Common/ButtonSFX.h"
#include "Common/NumShowAudioPlay.h"
#include "Common/ResourceManager.h"
#include "engine/core/Template.h"
#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"
#include "game/Common/GameAssetTest.h"

#include <gtest/gtest.h>

namespace {

using engine::AudioSource;
using engine::Vector3;

// The settings store's side of the switches: it pushes its values into its listener when the
// listener registers and whenever one changes.
class FakeSettingStore {
 public:
  // These values reach the listener on registration, so a test that wants a switch off from the
  // start sets the field before SetListener.
  bool music = true;
  bool sound = true;
  void SetListener(IAudioSetting* l) {
    listener = l;
    l->SetMusic(music);
    l->SetSound(sound);
  }
  // The assignment inside the call stores the value and forwards it in one step. SetListener must
  // have run first, because the listener pointer starts out null.
  void SetMusic(bool on) { listener->SetMusic(music = on); }
  void SetSound(bool on) { listener->SetSound(sound = on); }

 private:
  IAudioSetting* listener = nullptr;
};

// Clip lengths decide what the tests can see: the 0.3 s clips outlast one frame and end within the
// second, while the music and the growing-number sound run on through a whole test. The source
// template is written before the controller is fetched, since the pool has nothing to copy without
// it.
class AudioPlaying : public game_testing::GameAssetTest {
 protected:
  AudioPlaying() {
    PutAudioSourceTemplate();
    PutSound("Shared/UI/Sound/sound_click_ui", 0.3f);
    PutSound("Shared/UI/Sound/sound_grow_ui", 5.0f);
    PutSound("Scene/Battle/SceneSound/sound_hit", 0.3f);
    PutSound("Music/pw_home_01", 10.0f);
    PutSound("Music/pw_battle_01", 10.0f);
    audio = AudioController::instance();
  }
  // Stops the running track first, then asks for a looping clip marked as music. The null source
  // makes the controller take one from its pool; the result is null while music is switched off.
  AudioSource* PlayMusic(const std::string& path) {
    audio->StopAllMusic();
    return audio->Play(ResourceManager::LoadAudio(path), Vector3(0.0f), true, nullptr, true, 1.0f);
  }
  // Compares addresses only, so it can be asked about a source that has already gone back to the
  // pool.
  bool InActiveList(AudioSource* s) const {
    for (const auto& a : audio->activeList)
      if (a.get() == s) return true;
    return false;
  }

  AudioController* audio = nullptr;
  FakeSettingStore store;
};

TEST_F(AudioPlaying, SwitchesMuteRequestsAndTurningMusicOnRestartsTheLastTrack) {
  store.music = false;
  store.SetListener(audio);
  EXPECT_FALSE(audio->MusicOn);
  EXPECT_EQ(PlayMusic(ResourceManager::homeSceneMusic), nullptr);
  // A refused request must leave the pool untouched, or muted play would use up sources.
  EXPECT_EQ(audio->pool->activeCount(), 0u);
  store.SetMusic(true);  // no music yet: nothing to restart

  AudioSource* home = PlayMusic(ResourceManager::homeSceneMusic);
  ASSERT_NE(home, nullptr);
  // Four frames of 0.25 s put the track at 1.0 s, far enough in for a later restart at 0 to be
  // told apart from a resume.
  world.RunFrames(4);
  EXPECT_NEAR(home->time(), 1.0f, 1e-3f);

  store.SetMusic(false);
  EXPECT_FALSE(home->isPlaying());
  EXPECT_EQ(PlayMusic(ResourceManager::battleSceneMusic), nullptr);
  world.RunFrames(2);
  EXPECT_EQ(audio->musicSource.get(), home);  // stopped, kept, not given back
  EXPECT_TRUE(InActiveList(home));

  store.SetMusic(true);
  EXPECT_TRUE(home->isPlaying());
  EXPECT_FLOAT_EQ(home->time(), 0.0f);
  world.Frame();
  store.SetMusic(true);  // the same value only stores it
  // One frame after the restart the track stands at 0.25 s. Had the repeated value restarted it,
  // this would read 0.
  EXPECT_NEAR(home->time(), 0.25f, 1e-3f);

  AudioSource* click = audio->PlayUISound(Audio::btn_common);
  ASSERT_NE(click, nullptr);
  store.SetSound(false);
  EXPECT_TRUE(click->isPlaying());  // what plays goes on
  EXPECT_EQ(audio->PlayUISound(Audio::btn_common), nullptr);
  EXPECT_EQ(audio->PlayBattleSound(Audio::sound_hit, Vector3(1.0f)), nullptr);
  // The two are the music and the click that was already playing; neither refused sound drew a
  // source.
  EXPECT_EQ(audio->pool->activeCount(), 2u);
}

TEST_F(AudioPlaying, EachSoundGetsAPooledSourceThatComesBackWhenItEnds) {
  AudioSource* a = audio->PlayBattleSound(Audio::sound_hit, Vector3(1, 2, 3), 0.4f);
  AudioSource* b = audio->PlayBattleSound(Audio::sound_hit, Vector3(4, 5, 6));
  ASSERT_TRUE(a && b);
  EXPECT_NE(a, b);
  EXPECT_EQ(a->transform()->position(), Vector3(1, 2, 3));
  EXPECT_FLOAT_EQ(a->volume(), 0.4f);
  // Pooled sources hang under the controller's node, so they share its lifetime in the scene.
  EXPECT_EQ(a->node()->parent(), audio->node());

  world.RunFrames(2);  // 0.5 s: both 0.3 s sounds have ended, the sweep of the next frame takes them
  EXPECT_EQ(audio->activeList.size(), 2u);
  world.Frame();
  EXPECT_TRUE(audio->activeList.empty());
  EXPECT_EQ(audio->pool->inactiveCount(), 2u);
  EXPECT_FALSE(a->node()->activeSelf());
  // The 0.4 given to this source is undone on its return, so the next user doesn't inherit it.
  EXPECT_FLOAT_EQ(a->volume(), 1.0f);

  // Last given back, first reused; the pool does not grow.
  AudioSource* c = audio->PlayBattleSound(Audio::sound_hit, Vector3(0.0f));
  EXPECT_EQ(c, b);
  EXPECT_TRUE(c->node()->activeSelf());
  EXPECT_EQ(audio->pool->inactiveCount() + audio->pool->activeCount(), 2u);
}

TEST_F(AudioPlaying, StopOfAClipStopsTheSourceHandedOutFirst) {
  AudioSource* first = audio->PlayBattleSound(Audio::sound_hit, Vector3(0.0f));
  AudioSource* second = audio->PlayBattleSound(Audio::sound_hit, Vector3(0.0f));
  // An empty clip matches nothing: both sources are still playing when the next call stops the
  // first.
  audio->Stop(AudioController::Clip{});
  audio->StopBattleSound(Audio::sound_hit);
  EXPECT_FALSE(first->isPlaying());
  EXPECT_FALSE(InActiveList(first));
  EXPECT_TRUE(second->isPlaying());
  // One call releases one source, so two overlapping plays of a clip need two stops.
  audio->StopBattleSound(Audio::sound_hit);
  EXPECT_FALSE(second->isPlaying());
  EXPECT_TRUE(audio->activeList.empty());
}

TEST_F(AudioPlaying, AMissingSoundIsReportedByTheLookupAndByPlay) {
  // The lookup puts .mp3 in place of the given extension, or adds it if there is none, and pads
  // the pet id to two digits: 7 becomes Roles/07. A failed lookup yields an empty clip that is
  // still passed on to Play, hence two log lines per request.
  EXPECT_EQ(audio->PlayUISound("nothing.wav"), nullptr);
  EXPECT_EQ(audio->PlayPetSound(7, "bark", Vector3(0.0f)), nullptr);
  EXPECT_EQ(log.texts(),
            (std::vector<std::string>{"LoadAudio failed! path:Shared/UI/Sound/nothing.mp3", "要播放的音效为空！",
                                      "LoadAudio failed! path:Roles/07/Sound/bark.mp3", "要播放的音效为空！"}));
  EXPECT_EQ(audio->pool->activeCount(), 0u);
}

class AudioWithoutSourceTemplate : public game_testing::GameAssetTest {};

// The clip exists here, so the refusal comes from the pool alone: its template fails to load, and
// then there is nothing to copy.
TEST_F(AudioWithoutSourceTemplate, EveryRequestIsRefusedWithALineAndNothingPlays) {
  PutSound("Shared/UI/Sound/sound_click_ui", 0.3f);
  AudioController* audio = AudioController::instance();
  EXPECT_EQ(audio->PlayUISound(Audio::btn_common), nullptr);
  EXPECT_EQ(log.texts(), (std::vector<std::string>{"Load failed  filePath: Shared/Prefabs/AudioSource",
                                                   "Pool on AudioController has no template to copy"}));
}

TEST_F(AudioPlaying, ALoopAskedForAgainKeepsPlayingWhereItIs) {
  auto clip = ResourceManager::LoadAudio(ResourceManager::homeSceneMusic);
  auto* own = world.CreateNode("Own")->AddComponent<AudioSource>();
  ASSERT_EQ(audio->Play(clip, Vector3(0.0f), true, own, false, 0.5f), own);
  world.RunFrames(2);
  // The same clip, still looping on the same source, is not started again: only volume and
  // position are taken over, and the time stays at 0.5 s after two frames.
  EXPECT_EQ(audio->Play(clip, Vector3(2.0f), true, own, false, 0.8f), own);
  EXPECT_NEAR(own->time(), 0.5f, 1e-3f);
  EXPECT_FLOAT_EQ(own->volume(), 0.8f);
  EXPECT_EQ(own->transform()->position(), Vector3(2.0f));
  EXPECT_TRUE(audio->activeList.empty());  // a caller's source is the caller's to look after
  // Asking without the loop flag does restart the clip, even on the source that is already playing
  // it.
  audio->Play(clip, Vector3(0.0f), false, own, false, 1.0f);
  EXPECT_FLOAT_EQ(own->time(), 0.0f);
  audio->Stop(own);
  EXPECT_TRUE(own->node()->activeSelf());  // never taken into the pool
  EXPECT_EQ(audio->pool->inactiveCount(), 0u);
}

TEST_F(AudioPlaying, TheNumberLoopPlaysOnceAndGoesBackToThePoolWhenStopped) {
  NumShowAudioPlay loop;
  auto grow = loop.toPlayAudio();
  ASSERT_EQ(grow, ResourceManager::LoadUIAudio(Audio::num_add));
  loop.PlayLoopAudio(grow);
  world.RunFrames(2);
  loop.PlayLoopAudio(grow);  // a pooled source has no memory of the loop: a second one starts
  // The first loop is 0.5 s in and the second has just begun. The clip lasts 5 s, so neither could
  // have ended by itself.
  ASSERT_EQ(audio->activeList.size(), 2u);
  AudioSource* first = audio->activeList.front().get();
  EXPECT_NEAR(first->time(), 0.5f, 1e-3f);
  // Two loops were started, so two stops are needed to bring both sources back; a single one would
  // leave the second sounding.
  loop.StopLoopAudio(grow);
  loop.StopLoopAudio(grow);
  EXPECT_TRUE(audio->activeList.empty());
  EXPECT_EQ(audio->pool->inactiveCount(), 2u);
  EXPECT_FLOAT_EQ(first->volume(), 1.0f);
}

TEST_F(AudioPlaying, ReplacedPausedAndStoppedMusic) {
  AudioSource* home = PlayMusic(ResourceManager::homeSceneMusic);
  // Starting the second track moves musicSource to it, and the first track thereby loses its
  // exemption from the sweep.
  AudioSource* battle = PlayMusic(ResourceManager::battleSceneMusic);
  EXPECT_FALSE(home->isPlaying());
  EXPECT_EQ(audio->musicSource.get(), battle);
  world.Frame();  // the replaced track goes back in the first sweep
  EXPECT_FALSE(InActiveList(home));
  EXPECT_EQ(audio->pool->inactiveCount(), 1u);

  audio->SetMusicSpeed(2.0f);
  // The speed is applied as pitch to the source that is playing now.
  EXPECT_FLOAT_EQ(battle->pitch(), 2.0f);
  world.Frame();
  audio->PauseMusic();
  world.Frame();  // paused counts as not playing: the sweep stops it, so resuming starts over
  audio->ResumeMusic();
  EXPECT_TRUE(battle->isPlaying());
  EXPECT_FLOAT_EQ(battle->time(), 0.0f);

  world.RunFrames(2);
  world.SetApplicationPaused(true);
  world.Frame();
  world.SetApplicationPaused(false);  // coming back from the background restarts the music
  EXPECT_FLOAT_EQ(battle->time(), 0.0f);
  EXPECT_TRUE(battle->isPlaying());

  audio->StopAllMusic();
  world.RunFrames(3);
  // Three sweeps pass and the stopped track is still held, ready for a restart when music is
  // switched on again.
  EXPECT_EQ(audio->musicSource.get(), battle);
  EXPECT_TRUE(InActiveList(battle));
}

TEST_F(AudioPlaying, TheControllerIsFoundInTheSceneOrMadeAfreshAfterASceneLoad) {
  // The controller is authored into the scene with its music switch off, which tells a found
  // component from a newly made one, whose switches are both on.
  world.LoadScene(engine::Template(engine::Json{
      {"roots", {{{"name", "Sound"}, {"components", {{{"type", "AudioController"}, {"MusicOn", false}}}}}}}}));
  AudioController* authored = AudioController::instance();
  EXPECT_EQ(authored->node()->name(), "Sound");
  EXPECT_FALSE(authored->MusicOn);
  // Loading an empty scene takes the authored controller away, so instance() has to build another;
  // pointers obtained before the load must not be used after it.
  world.LoadScene(engine::Template(engine::Json{{"roots", engine::Json::array()}}));
  AudioController* fresh = AudioController::instance();
  EXPECT_EQ(fresh->node()->name(), "AudioController");
  EXPECT_TRUE(fresh->MusicOn && fresh->SoundOn);
  EXPECT_EQ(fresh->musicSource.get(), nullptr);
}

// Adds an empty pointer event, enough to simulate taps by calling the click handlers directly.
class ClickSounds : public AudioPlaying {
 protected:
  engine::PointerEventData tap;
};

TEST_F(ClickSounds, AButtonTappedTwiceWithinHalfASecondPlaysOnce) {
  engine::Node* n = world.CreateUINode("Ok");
  auto* button = n->AddComponent<engine::Button>();
  auto* sfx = n->AddComponent<ButtonSFX>();
  EXPECT_EQ(sfx->publicClip(), ResourceManager::LoadUIAudio(Audio::btn_common));
  world.Frame();

  button->OnPointerClick(tap);
  EXPECT_TRUE(sfx->InBlock);
  EXPECT_FALSE(button->interactable);
  world.Frame();
  // This tap comes 0.25 s after the first, inside the lock, and is dropped because the button is
  // not interactable.
  button->OnPointerClick(tap);
  EXPECT_EQ(audio->activeList.size(), 1u);
  world.RunFrames(2);  // 0.75 s after the tap
  EXPECT_FALSE(sfx->InBlock);
  button->OnPointerClick(tap);
  EXPECT_EQ(audio->activeList.size(), 1u);  // the first click has ended meanwhile
  EXPECT_TRUE(sfx->InBlock);

  n->SetActive(false);
  n->SetActive(true);  // enabled again while locked: unlocked at once
  EXPECT_FALSE(sfx->InBlock);
  EXPECT_TRUE(button->interactable);
}

TEST_F(ClickSounds, AToggleClicksWhenTurnedOnOnly) {
  engine::Node* n = world.CreateUINode("Music");
  auto* toggle = n->AddComponent<engine::Toggle>();
  // Turned on without notification and before ButtonSFX is added, so the starting state makes no
  // sound and the first tap turns the toggle off.
  toggle->SetIsOnWithoutNotify(true);
  n->AddComponent<ButtonSFX>();
  world.Frame();
  toggle->OnPointerClick(tap);  // off: silent
  EXPECT_TRUE(audio->activeList.empty());
  // A silent click takes no lock either, so the toggle can be turned back on at once.
  EXPECT_TRUE(toggle->interactable);
  toggle->OnPointerClick(tap);  // on
  EXPECT_EQ(audio->activeList.size(), 1u);
  EXPECT_FALSE(toggle->interactable);
}

}  // namespace

namespace {

// Runs against the real asset folder instead of a temporary one, so a renamed or missing sound
// fails here. The length bounds catch clips of the wrong kind: interface sounds must not be
// practically empty, battle sounds stay under 3 s, and music tracks exceed 20 s.
TEST(ShippedSounds, EverySoundTheGamePlaysIsThereAndTheSourceTemplateCarriesASource) {
  testing_support::LogCapture log;
  engine::World world;
  engine::resources::SetRoot(std::filesystem::path(PETRUN_SOURCE_DIR) / "Assets/Resources");
  for (std::string_view name : {Audio::btn_common, Audio::floatTips, Audio::ui_scale, Audio::num_add, Audio::scene_load,
                                Audio::ui_scale_disappear}) {
    auto clip = ResourceManager::LoadUIAudio(name);
    ASSERT_TRUE(clip) << name;
    EXPECT_GT(clip->length(), 0.02f) << name;
  }
  for (std::string_view name : {Audio::damage, Audio::sound_win, Audio::sound_lose, Audio::sound_hit, Audio::sound_jump,
                                Audio::sound_pick_item, Audio::sound_fever, Audio::sound_fail, Audio::sound_attack}) {
    auto clip = ResourceManager::LoadBattleSceneAudio(name);
    ASSERT_TRUE(clip) << name;
    EXPECT_LT(clip->length(), 3.0f) << name;
  }
  for (const std::string& track : {ResourceManager::homeSceneMusic, ResourceManager::battleSceneMusic}) {
    auto clip = ResourceManager::LoadAudio(track);
    ASSERT_TRUE(clip) << track;
    EXPECT_GT(clip->length(), 20.0f) << track;
  }
  auto source = ResourceManager::Load<engine::AudioSource>(AudioController::audioSourceTemplatePath);
  ASSERT_TRUE(source);
  // With play-on-awake set, a source would start by itself as soon as it was instantiated, before
  // a clip or volume had been chosen.
  EXPECT_FALSE(source.Instantiate()->playOnAwake());
  EXPECT_TRUE(log.texts().empty());
}

}  // namespace
