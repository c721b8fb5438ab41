/*
 * Plays clips through audio sources in a world whose simulated clock moves a fixed step per frame,
 * so playing times can be checked as exact frame counts. A test sets up a source, starts it, runs
 * frames and asks for its state, its position in the clip, or the mixer's voices and output level.
 * Sources in one world share that world's mixer, which is why voice counts cover them all. Clips
 * of constant level make a single mixed value enough to judge volume. The last test builds its
 * source from a template instead.
 */
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Template.h"

#include "AudioTestClips.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using audio_test::ConstantClip;
using engine::AudioSource;
using engine::AudioSystem;
using engine::SimulatedClock;
using engine::World;
using testing_support::LogCapture;

// Seconds per frame; a 0.5 s clip at pitch 1 lasts 10 frames.
constexpr double kFrame = 0.05;

class AudioSourceTest : public ::testing::Test {
 protected:
  // The clip may be null, for sources that play one-shots only. The source lives on a node of the
  // world, so callers must not delete it.
  AudioSource* NewSource(std::shared_ptr<engine::AudioClip> clip, bool loop = false) {
    auto* s = world.CreateNode("speaker")->AddComponent<AudioSource>();
    s->SetClip(std::move(clip));
    s->SetLoop(loop);
    return s;
  }
  // Still playing after `frames` - 1 more frames, finished after the next one.
  void ExpectPlaysOutIn(AudioSource* s, int frames) {
    // Checking on both sides of the last frame catches a clip that ends too early as well as one
    // that ends too late. `frames` must be at least 1.
    world.RunFrames(frames - 1);
    EXPECT_TRUE(s->isPlaying());
    world.Frame();
    EXPECT_FALSE(s->isPlaying());
  }
  // Renders a little of what the mixer plays now and returns the left channel's first value.
  float Level() {
    // Two interleaved channels of 16 frames.
    std::vector<float> out(2 * 16);
    AudioSystem::Of(world).mixer().Mix(out.data(), 16);
    return out[0];
  }

  World world{std::make_unique<SimulatedClock>(kFrame)};
};

struct LengthCase {
  const char* name;
  float pitch;
  int clipRate;
  int framesToFinish;  // of 0.05 s, for a 0.5 s clip
};

// Takes the parameter interface alone, because the fixture already derives from ::testing::Test
// and TestWithParam would bring in a second copy of it.
class ClipLength : public AudioSourceTest, public ::testing::WithParamInterface<LengthCase> {};

TEST_P(ClipLength, IsPlayingUntilTheClipHasPlayedOutAtItsPitch) {
  const LengthCase& c = GetParam();
  auto* s = NewSource(ConstantClip(0.5f, 0.5f, c.clipRate));
  s->SetPitch(c.pitch);
  s->Play();
  EXPECT_TRUE(s->isPlaying());
  world.RunFrames(c.framesToFinish - 1);
  EXPECT_TRUE(s->isPlaying());
  // Time is the position in the clip, not time elapsed: at pitch 2, four frames give 4 * 0.05 * 2
  // = 0.4.
  EXPECT_NEAR(s->time(), (c.framesToFinish - 1) * kFrame * c.pitch, 1e-4);
  world.Frame();
  EXPECT_FALSE(s->isPlaying());
  EXPECT_FLOAT_EQ(s->time(), 0.0f);
}

// Frames needed are 0.5 / (0.05 * pitch), so 5 at pitch 2 and 20 at pitch 0.5. The clip's own
// sample rate must make no difference.
INSTANTIATE_TEST_SUITE_P(Table, ClipLength,
                         ::testing::Values(LengthCase{"Pitch1", 1.0f, 44100, 10}, LengthCase{"Pitch2", 2.0f, 44100, 5},
                                           LengthCase{"PitchHalf", 0.5f, 44100, 20},
                                           LengthCase{"ClipAt22050", 1.0f, 22050, 10},
                                           LengthCase{"ClipAt48000Pitch2", 2.0f, 48000, 5}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AudioSourceTest, LoopKeepsPlayingAndWrapsUntilLoopIsTurnedOff) {
  auto* s = NewSource(ConstantClip(0.5f), true);
  s->Play();
  world.RunFrames(33);  // 1.65 s: three passes and 0.15 s
  EXPECT_TRUE(s->isPlaying());
  EXPECT_NEAR(s->time(), 0.15f, 1e-4);
  // 0.35 s of the pass remain at this point, hence 7 frames.
  s->SetLoop(false);  // this pass is the last
  ExpectPlaysOutIn(s, 7);
}

TEST_F(AudioSourceTest, PauseHoldsThePositionAndUnPauseGoesOnFromIt) {
  auto* s = NewSource(ConstantClip(0.5f));
  s->Play();
  world.RunFrames(4);
  s->Pause();
  EXPECT_FALSE(s->isPlaying());
  // A whole second, twice the clip's length, so a pause that let the position run on would show.
  world.RunFrames(20);
  EXPECT_NEAR(s->time(), 0.2f, 1e-4);
  // 0.2 s at 44100 Hz.
  EXPECT_EQ(s->timeSamples(), 8820);
  s->UnPause();
  EXPECT_TRUE(s->isPlaying());
  ExpectPlaysOutIn(s, 6);
}

TEST_F(AudioSourceTest, PlayRestartsStopRewindsAndTimeSetWhileStoppedIsWhereThePlayStarts) {
  auto* s = NewSource(ConstantClip(0.5f));
  s->Play();
  world.RunFrames(8);
  s->Play();  // from the beginning again
  EXPECT_FLOAT_EQ(s->time(), 0.0f);
  // 0.45 s after the restart. Had the second Play gone on from 0.4 s, the clip would have ended by
  // now.
  world.RunFrames(9);
  EXPECT_TRUE(s->isPlaying());

  // Moves back from 0.45 s, leaving 0.25 s or 5 frames.
  s->SetTime(0.25f);  // a seek while playing
  ExpectPlaysOutIn(s, 5);

  s->Play();
  world.RunFrames(3);
  s->Stop();
  EXPECT_FALSE(s->isPlaying());
  EXPECT_FLOAT_EQ(s->time(), 0.0f);

  s->SetTime(0.375f);  // 2.5 frames before the end
  EXPECT_FLOAT_EQ(s->time(), 0.375f);
  s->Play();
  // With 2.5 frames left, the source still plays after the second frame and is finished by the
  // third.
  ExpectPlaysOutIn(s, 3);
}

TEST_F(AudioSourceTest, OneShotsOverlapAndAddUp) {
  auto clip = ConstantClip(0.5f, 0.25f);
  auto* s = NewSource(nullptr);
  s->PlayOneShot(clip);
  world.RunFrames(6);
  // Starts 6 frames after the first and so ends at frame 16, the first at frame 10. Its volume
  // scales this shot alone: 0.25 * 0.5 = 0.125.
  s->PlayOneShot(clip, 0.5f);
  EXPECT_EQ(AudioSystem::Of(world).mixer().voiceCount(), 2);
  EXPECT_NEAR(Level(), 0.25f + 0.125f, 1e-6);
  world.RunFrames(4);  // the first has ended
  EXPECT_TRUE(s->isPlaying());
  EXPECT_EQ(AudioSystem::Of(world).mixer().voiceCount(), 1);
  world.RunFrames(6);
  EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioSourceTest, StopEndsTheClipAndEveryOneShot) {
  auto* s = NewSource(ConstantClip(0.5f), true);
  s->Play();
  s->PlayOneShot(ConstantClip(0.5f));
  s->Stop();
  EXPECT_FALSE(s->isPlaying());
  EXPECT_EQ(AudioSystem::Of(world).mixer().voiceCount(), 0);
}

TEST_F(AudioSourceTest, DeactivatingDisablingOrDestroyingStopsPlayback) {
  auto* a = NewSource(ConstantClip(1.0f), true);
  auto* b = NewSource(ConstantClip(1.0f), true);
  auto* c = NewSource(ConstantClip(1.0f), true);
  for (auto* s : {a, b, c}) {
    // Switched off so that reactivating the node at the end shows whether stopped playback comes
    // back by itself.
    s->SetPlayOnAwake(false);
    s->Play();
    s->PlayOneShot(ConstantClip(1.0f));
  }
  a->node()->SetActive(false);
  b->SetEnabled(false);
  // `c` must not be used after this. The voice count below speaks for it: the three sources
  // started six voices, and none may remain.
  world.Destroy(c->node());
  world.Frame();
  EXPECT_FALSE(a->isPlaying());
  EXPECT_FALSE(b->isPlaying());
  EXPECT_EQ(AudioSystem::Of(world).mixer().voiceCount(), 0);

  a->node()->SetActive(true);  // no play on awake: stays silent
  EXPECT_FALSE(a->isPlaying());
}

TEST_F(AudioSourceTest, PlayOnAwakeStartsTheClipEachTimeTheSourceIsEnabled) {
  auto* holder = world.CreateNode("holder");
  // The parent is inactive while the source is set up, so the clip is already there when
  // activation enables it.
  holder->SetActive(false);
  auto* s = world.CreateNode("speaker", holder)->AddComponent<AudioSource>();
  s->SetClip(ConstantClip(0.5f));
  holder->SetActive(true);
  EXPECT_TRUE(s->isPlaying());
  world.RunFrames(4);
  s->SetEnabled(false);
  s->SetEnabled(true);
  EXPECT_TRUE(s->isPlaying());
  // Enabling again starts from the beginning, not from the 0.2 s reached before.
  EXPECT_FLOAT_EQ(s->time(), 0.0f);
}

TEST_F(AudioSourceTest, PlayingAnInactiveSourceIsRefusedWithAWarning) {
  auto* s = NewSource(ConstantClip(0.5f));
  // Keeps the reactivation below from starting the clip, which would spoil the last check.
  s->SetPlayOnAwake(false);
  s->node()->SetActive(false);
  LogCapture log;
  s->Play();
  s->PlayOneShot(ConstantClip(0.5f));
  EXPECT_FALSE(s->isPlaying());
  EXPECT_EQ(log.texts(engine::LogLevel::Warning).size(), 2u);

  s->node()->SetActive(true);
  // Drops the two warnings, so the next count is for the null clip alone.
  log.Clear();
  s->PlayOneShot(nullptr);
  EXPECT_EQ(log.texts().size(), 1u);
  EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioSourceTest, VolumeAndMuteShapeTheMixWhileMutedClipsStillRunOut) {
  auto* s = NewSource(ConstantClip(0.5f, 0.5f));
  s->Play();
  s->SetVolume(0.5f);
  EXPECT_NEAR(Level(), 0.25f, 1e-6);
  s->SetVolume(7.0f);
  EXPECT_FLOAT_EQ(s->volume(), 1.0f);
  s->SetMute(true);
  EXPECT_FLOAT_EQ(Level(), 0.0f);
  // The clip's full 0.5 s; silence does not hold the position.
  world.RunFrames(10);
  EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioSourceTest, ANewClipStopsTheOnePlaying) {
  auto* s = NewSource(ConstantClip(0.5f));
  s->Play();
  // The new clip is not started in place of the old one; that takes another Play.
  s->SetClip(ConstantClip(0.5f));
  EXPECT_FALSE(s->isPlaying());
}

TEST(AudioSourceTemplate, FieldsAndClipComeFromATemplate) {
  testing_support::TempDir dir;
  dir.Write("Resources/Sounds/hum.wav", [] {
    // 0.5 s of 16-bit mono silence at 8 kHz.
    std::string s = "RIFF";
    auto put32 = [&](std::uint32_t v) { s.append({char(v), char(v >> 8), char(v >> 16), char(v >> 24)}); };
    // 36 bytes of "WAVE", format chunk and data header come before the 8000 bytes of samples,
    // which are 4000 frames of two bytes.
    put32(36 + 8000);
    s += "WAVEfmt ";
    put32(16);
    s.append({1, 0, 1, 0});
    put32(8000);
    put32(16000);
    s.append({2, 0, 16, 0});
    s += "data";
    put32(8000);
    return s + std::string(8000, '\0');
  }());
  // The template names its clip by resource path, so the root must be set before the source is
  // made.
  engine::resources::SetRoot(dir.path() / "Resources");
  // Instantiate is given no world, yet the source runs on this one's frames, so the world must
  // exist first.
  World world{std::make_unique<SimulatedClock>(kFrame)};
  LogCapture log;
  auto tmpl = engine::Template::Parse(R"({"name": "AudioSource", "components": [{"type": "AudioSource",
      "clip": "Sounds/hum", "volume": 2.0, "pitch": 2.0, "loop": true, "playOnAwake": true, "mute": true}]})",
                                      "test");
  ASSERT_NE(tmpl, nullptr);
  auto* s = engine::Instantiate(*tmpl)->GetComponent<AudioSource>();
  ASSERT_NE(s, nullptr);
  EXPECT_TRUE(log.lines().empty());
  ASSERT_NE(s->clip(), nullptr);
  EXPECT_EQ(s->clip()->path(), "Sounds/hum");
  EXPECT_FLOAT_EQ(s->volume(), 1.0f);  // clamped
  EXPECT_FLOAT_EQ(s->pitch(), 2.0f);
  EXPECT_TRUE(s->loop());
  EXPECT_TRUE(s->mute());
  EXPECT_TRUE(s->isPlaying());
  // 7 * 0.05 * 2 = 0.7 s of clip, which wraps at 0.5 to 0.2.
  world.RunFrames(7);  // 0.35 s at pitch 2: past the end, looping
  EXPECT_TRUE(s->isPlaying());
  EXPECT_NEAR(s->time(), 0.2f, 1e-4);
  // A copy is a source of its own with the same settings.
  auto* copy = engine::Instantiate(*s);
  EXPECT_TRUE(copy->isPlaying());
  // Stopping the original must leave the copy's own voice running.
  s->Stop();
  EXPECT_TRUE(copy->isPlaying());
}

}  // namespace
