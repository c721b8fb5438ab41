/*
 * Renders short clips made in code through a Mixer and compares the samples with values worked out
 * by hand. A test adds an emitter, plays a clip on it, then pulls frames and reads the samples or
 * the emitter's state; pulling frames is what moves a voice on. The later tests replace that pull
 * with the null device, which moves voices by frame time, and with an AudioSystem in a World. The
 * two SDL tests choose the driver through an environment variable, which has to be set before the
 * device is opened.
 */
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/Mixer.h"

#include "AudioTestClips.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>
#include <vector>

namespace {

using audio_test::ConstantClip;
using engine::AudioClip;
using engine::audio::EmitterParams;
using engine::audio::Mixer;

std::vector<float> Render(Mixer& mixer, int frames) {
  // Output is interleaved stereo, two floats a frame. The -9 fill lies outside full scale, so a
  // sample the mixer did not write cannot pass for silence or sound.
  std::vector<float> out(2 * static_cast<std::size_t>(frames), -9.0f);
  mixer.Mix(out.data(), frames);
  return out;
}

TEST(Mixer, ConstantClipComesOutAtVolumeTimesMasterOnBothSides) {
  Mixer mixer;
  mixer.SetMasterVolume(0.5f);
  // 0.5 sample * 0.8 volume * 0.5 master = 0.2. The clip is 4410 frames long, so the 256 rendered
  // do not reach its end.
  auto id = mixer.AddEmitter({.volume = 0.8f});
  mixer.Play(id, ConstantClip(0.1f, 0.5f), 0);
  for (float v : Render(mixer, 256)) ASSERT_FLOAT_EQ(v, 0.2f);
}

TEST(Mixer, StereoKeepsItsSidesAndVoicesAddUpClampedToFullScale) {
  Mixer mixer;
  // Four frames of left 0.25 and right -0.5. The first render uses two of them, so this clip still
  // sounds when the second voice joins.
  auto stereo = AudioClip::Create("lr", {0.25f, -0.5f, 0.25f, -0.5f, 0.25f, -0.5f, 0.25f, -0.5f}, 2, 44100);
  auto a = mixer.AddEmitter({});
  mixer.Play(a, stereo, 0);
  auto out = Render(mixer, 2);
  EXPECT_FLOAT_EQ(out[0], 0.25f);
  EXPECT_FLOAT_EQ(out[1], -0.5f);

  auto b = mixer.AddEmitter({});
  mixer.Play(b, ConstantClip(0.1f, 0.9f), 0);
  out = Render(mixer, 1);
  EXPECT_FLOAT_EQ(out[0], 1.0f);  // 0.25 + 0.9, clamped
  EXPECT_FLOAT_EQ(out[1], 0.4f);
}

TEST(Mixer, ResamplesByRateAndPitchWithLinearInterpolation) {
  // A ramp 0, 1, 2, ... scaled down, so interpolated values are easy to predict.
  std::vector<float> ramp(64);
  for (std::size_t i = 0; i < ramp.size(); ++i) ramp[i] = static_cast<float>(i) / 64.0f;
  struct Case {
    int clipRate;
    float pitch;
    double step;  // clip frames per output frame
  };
  // step = clip rate / 44100 * pitch: 11025 Hz at pitch 3 gives 0.25 * 3 = 0.75. The furthest read
  // is clip frame 15 * 2 = 30, inside the 64-frame ramp.
  for (Case c : {Case{22050, 1.0f, 0.5}, Case{44100, 2.0f, 2.0}, Case{44100, 0.25f, 0.25}, Case{11025, 3.0f, 0.75}}) {
    Mixer mixer;
    auto id = mixer.AddEmitter({.pitch = c.pitch});
    mixer.Play(id, AudioClip::Create("ramp", ramp, 1, c.clipRate), 0);
    auto out = Render(mixer, 16);
    for (int i = 0; i < 16; ++i)
      EXPECT_NEAR(out[2 * i], i * c.step / 64.0, 1e-6)
          << "rate " << c.clipRate << " pitch " << c.pitch << " frame " << i;
    EXPECT_NEAR(mixer.State(id).mainFrame, 16 * c.step, 1e-9);
  }
}

TEST(Mixer, ALoopInterpolatesAcrossItsSeamAndAOneShotEndsWithItsLastFrame) {
  Mixer mixer;
  auto clip = AudioClip::Create("ab", {0.0f, 1.0f}, 1, 22050);  // half speed: 0, 0.5, 1, 0.5, 0, ...
  auto loop = mixer.AddEmitter({.loop = true});
  // Output frame 3 falls at clip position 1.5, between the last frame (1) and the first frame (0)
  // of the next pass, hence 0.5. Frame 4 is back at position 0.
  mixer.Play(loop, clip, 0);
  auto out = Render(mixer, 6);
  const float expected[] = {0.0f, 0.5f, 1.0f, 0.5f, 0.0f, 0.5f};
  for (int i = 0; i < 6; ++i) EXPECT_FLOAT_EQ(out[2 * i], expected[i]) << i;

  // The loop has to stop first, or its samples would be added to those of the one-shot.
  mixer.Stop(loop);
  auto once = mixer.AddEmitter({});
  mixer.PlayOneShot(once, clip, 1.0f);
  out = Render(mixer, 6);
  const float expectedOnce[] = {0.0f, 0.5f, 1.0f, 1.0f, 0.0f, 0.0f};  // holds the last frame, then silence
  for (int i = 0; i < 6; ++i) EXPECT_FLOAT_EQ(out[2 * i], expectedOnce[i]) << i;
  EXPECT_EQ(mixer.voiceCount(), 0);
}

TEST(Mixer, PausedVoicesNeitherSoundNorMoveAndRemovedEmittersAreIgnored) {
  Mixer mixer;
  auto id = mixer.AddEmitter({});
  mixer.Play(id, ConstantClip(0.1f), 0);
  mixer.SetPaused(id, true);
  for (float v : Render(mixer, 32)) ASSERT_EQ(v, 0.0f);
  // Pausing has to hold for Advance as well as for Mix, since either can move a voice.
  mixer.Advance(100);
  EXPECT_EQ(mixer.State(id).mainFrame, 0.0);
  EXPECT_FALSE(mixer.State(id).sounding);
  EXPECT_TRUE(mixer.State(id).hasMain);

  mixer.RemoveEmitter(id);
  // The id is stale from here on: Play must not create a voice for it, and State has to report no
  // main clip.
  mixer.Play(id, ConstantClip(0.1f), 0);
  mixer.SetParams(id, {});
  EXPECT_FALSE(mixer.State(id).hasMain);
  EXPECT_EQ(mixer.voiceCount(), 0);
}

TEST(NullDevice, KeepsWholeDeviceFramesOverManyOddFrameTimes) {
  Mixer mixer;
  engine::audio::NullAudioDevice device(mixer);
  auto id = mixer.AddEmitter({});
  mixer.Play(id, ConstantClip(10.0f), 0);
  // Dropping the quarter frame each time would lose 144 * 0.25 = 36 frames over the second, far
  // more than the tolerance of 1.
  for (int i = 0; i < 144; ++i) device.EndFrame(1.0f / 144.0f);  // 306.25 device frames each
  EXPECT_NEAR(mixer.State(id).mainFrame, 44100.0, 1.0);
}

TEST(AudioSystem, FallsBackToTheNullDeviceWithOneErrorWhenSdlAudioCannotOpen) {
  // The variable belongs to the whole process, so it is unset below before it can reach later
  // tests.
  setenv("SDL_AUDIODRIVER", "petrun-no-such-driver", 1);
  engine::World world{std::make_unique<engine::SimulatedClock>(0.05)};
  testing_support::LogCapture log;
  auto& system = engine::AudioSystem::Of(world);
  EXPECT_FALSE(system.UseSdlDevice());
  EXPECT_FALSE(system.usesSdlDevice());
  EXPECT_EQ(log.texts().size(), 1u);
  unsetenv("SDL_AUDIODRIVER");

  auto* s = world.CreateNode("speaker")->AddComponent<engine::AudioSource>();
  s->SetClip(ConstantClip(0.5f));
  s->Play();
  // 10 frames of 0.05 s add up to the clip's 0.5 s.
  world.RunFrames(10);
  EXPECT_FALSE(s->isPlaying());  // the clock still plays clips out
}

// SDL's dummy driver runs the real callback thread without a sound card. The wait is for that
// thread to get going, not a speed target: playback only has to move with no frame run at all.
TEST(AudioSystem, SdlDeviceRendersOnItsOwnThread) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  engine::World world{std::make_unique<engine::SimulatedClock>(0.05)};
  auto& system = engine::AudioSystem::Of(world);
  ASSERT_TRUE(system.UseSdlDevice());
  unsetenv("SDL_AUDIODRIVER");
  EXPECT_TRUE(system.usesSdlDevice());

  auto* s = world.CreateNode("speaker")->AddComponent<engine::AudioSource>();
  s->SetClip(ConstantClip(0.5f));
  // Without looping, the 0.5 s clip could run out on the device's thread before the last check.
  s->SetLoop(true);
  s->Play();
  // Bounds the wait, so a callback that does not start fails the test instead of hanging it.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (s->timeSamples() == 0 && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  EXPECT_GT(s->timeSamples(), 0);
  // Settings change under the running callback; the world tears down while it runs.
  for (int i = 0; i < 50; ++i) {
    s->SetVolume(i % 2 ? 0.5f : 1.0f);
    s->PlayOneShot(ConstantClip(0.01f));
    world.Frame();
  }
  EXPECT_TRUE(s->isPlaying());
}

}  // namespace
