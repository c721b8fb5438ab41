/*
 * Runs the world without a window and creates an offscreen renderer only when frames or pictures
 * are asked for. Which hooks touch the renderer follows from the same settings that made Open
 * create it.
 */
#include "engine/platform/HeadlessHost.h"

#include "engine/core/Screen.h"
#include "engine/render/RenderSystem.h"

#include <cstdio>

namespace engine {

std::unique_ptr<Clock> HeadlessHost::MakeClock() { return std::make_unique<SimulatedClock>(1.0 / 60.0); }

bool HeadlessHost::Open(World& world) {
  Screen::SetSize(m_settings.screenWidth, m_settings.screenHeight);
  if (!m_settings.render && m_settings.screenshot.empty() && m_settings.screenshotEvery <= 0) return true;
  auto renderer =
      RenderSystem::Create(GraphicsDevice::CreateOffscreen(m_settings.screenWidth, m_settings.screenHeight));
  if (!renderer) return false;
  m_render = world.AddSystem(std::move(renderer));
  return true;
}

void HeadlessHost::BeginFrame(World& world) {
  if (!m_render || m_settings.render) return;
  // The counter still shows the previous frame here: with screenshotEvery at 10, a count of 9
  // turns drawing on for frame 10, the one EndFrame captures.
  const long frame = world.time().frameCount + 1;
  m_render->SetDrawing(m_settings.screenshotEvery > 0 && frame % m_settings.screenshotEvery == 0);
}

void HeadlessHost::EndFrame(World& world) {
  const long frame = world.time().frameCount;
  if (m_settings.screenshotEvery <= 0 || frame % m_settings.screenshotEvery != 0) return;
  char name[32];
  std::snprintf(name, sizeof name, "frame_%06ld.png", frame);
  m_render->CaptureScreenshot(world, m_settings.screenshotDir / name);
}

bool HeadlessHost::Close(World& world) {
  if (m_settings.screenshot.empty()) return true;
  // The last frame may have run with drawing off, so it is drawn now to give the capture a current
  // picture.
  if (!m_settings.render) m_render->DrawNow(world);
  return m_render->CaptureScreenshot(world, m_settings.screenshot);
}

}  // namespace engine
