/*
 * Runs a world frame by frame between a successful start and the first finish; two flags turn
 * calls outside that span into no-ops.
 */
#include "engine/platform/MainLoop.h"

namespace engine {

bool FrameLoop::Start() {
  m_world = std::make_unique<World>(m_host.MakeClock());
  // A host that fails to open short-circuits the scene load.
  m_started = m_host.Open(*m_world) && m_world->LoadScene(m_settings.scene);
  return m_started;
}

bool FrameLoop::Step() {
  if (!m_started || m_finished) return false;
  World& world = *m_world;
  // Tested before the frame runs, so a limit of 0 runs none and a limit of 3 refuses the fourth
  // call.
  if ((m_settings.frames >= 0 && m_result.frames >= m_settings.frames) || world.quitRequested()) return false;
  m_host.BeginFrame(world);
  if (m_settings.feeder) m_settings.feeder->Feed(world, InputSystem::Of(world));
  world.Frame();
  m_host.EndFrame(world);
  ++m_result.frames;
  return true;
}

LoopResult FrameLoop::Finish() {
  if (!m_started || m_finished) return m_result;
  m_finished = true;
  m_result.seconds = m_world->time().unscaledTime;
  m_result.timings = m_world->frameTimings();
  m_result.ok = m_host.Close(*m_world);
  return m_result;
}

LoopResult RunMainLoop(FrameHost& host, const LoopSettings& settings) {
  FrameLoop loop(host, settings);
  // After a failed start the result keeps ok false and the host's Close is not called.
  if (!loop.Start()) return {};
  while (loop.Step()) {
  }
  return loop.Finish();
}

}  // namespace engine
