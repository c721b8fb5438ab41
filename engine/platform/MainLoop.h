#pragma once
// One loop for every way the game runs, in a window or headless: make the world on the host's
// clock, let the host add what it brings (a renderer, a sound card), load the start-up scene,
// then each frame let the host take its own events, feed the frame's input, run the frame and
// let the host finish it (present, keep the pace). The input feeder is where scripted play sits:
// a bot, a recording or a replay queues the input of the frame about to run.
#include "engine/core/Clock.h"
#include "engine/core/FrameTimings.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"

#include <memory>
#include <string>

namespace engine {

class FrameHost {
 public:
  virtual ~FrameHost() = default;
  virtual std::unique_ptr<Clock> MakeClock() = 0;
  // Adds the host's systems to the fresh world; false (having said why) when it cannot run.
  virtual bool Open(World& world) = 0;
  // Before each frame: the host's own events (a window's input, closing, focus).
  virtual void BeginFrame(World&) {}
  // After each frame.
  virtual void EndFrame(World&) {}
  // After the last frame, while the world still stands; false (having said why) when it failed.
  virtual bool Close(World&) { return true; }
};

class InputFeeder {
 public:
  virtual ~InputFeeder() = default;
  // Queues the input of the frame about to run (world.time().frameCount is the one before it).
  virtual void Feed(World& world, InputSystem& input) = 0;
};

struct LoopSettings {
  std::string scene = "Scene/Startup";
  long frames = -1;  // -1: until the game quits
  InputFeeder* feeder = nullptr;
};

struct LoopResult {
  bool ok = false;  // the host opened, the scene loaded and the host closed cleanly
  long frames = 0;
  double seconds = 0.0;  // unscaled time the frames covered
  FrameTimings timings;  // the world's stages over every frame, on the real clock
};

// The loop one frame at a time, for a driver that owns the pacing (the browser's animation frame
// calls Step once a frame; nothing blocks or sleeps). RunMainLoop steps it through to the end.
class FrameLoop {
 public:
  FrameLoop(FrameHost& host, LoopSettings settings) : m_host(host), m_settings(std::move(settings)) {}
  // Makes the world, opens the host and loads the scene; false when any of it fails.
  bool Start();
  // Runs one frame; false, without running one, once the frames are done or the game quit.
  bool Step();
  // Closes the host (once) while the world still stands.
  LoopResult Finish();
  World* world() { return m_world.get(); }

 private:
  FrameHost& m_host;
  LoopSettings m_settings;
  std::unique_ptr<World> m_world;
  LoopResult m_result;
  bool m_started = false;
  bool m_finished = false;
};

LoopResult RunMainLoop(FrameHost& host, const LoopSettings& settings);

}  // namespace engine
