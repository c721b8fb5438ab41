/*
 * Passes screenshot requests on to the RenderSystem of the current world. Both entry points share
 * one lookup, which logs when there is no world or no renderer, so the caller then gets false or
 * null.
 */
#include "engine/render/ScreenCapture.h"

#include "engine/base/Log.h"
#include "engine/core/World.h"
#include "engine/render/RenderSystem.h"

namespace engine {

namespace {
RenderSystem* CurrentRenderer() {
  World* world = World::currentOrNull();
  RenderSystem* renderer = world ? world->GetSystem<RenderSystem>() : nullptr;
  if (!renderer) log::Error("screen capture: nothing is drawn in this run (no renderer)");
  return renderer;
}
}  // namespace

bool ScreenCapture::CaptureScreenshot(const std::filesystem::path& file) {
  RenderSystem* renderer = CurrentRenderer();
  // A non-null renderer implies a current world, so the short circuit keeps World::current() from
  // being called without one.
  return renderer && renderer->CaptureScreenshot(World::current(), file);
}

std::shared_ptr<Texture2D> ScreenCapture::CaptureScreenshotAsTexture() {
  RenderSystem* renderer = CurrentRenderer();
  return renderer ? renderer->ReadPixels() : nullptr;
}

}  // namespace engine
