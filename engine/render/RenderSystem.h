#pragma once
// The render phase of the frame. For every enabled camera, lowest depth first: clear as the
// camera says, draw the renderers on the layers it keeps (opaque ones front to back, then the
// transparent ones back to front, blended), then the UI lists drawn by that camera. Overlay UI
// lists go over everything at the end. Add one to a world to see it:
//
//   if (auto renderer = RenderSystem::Create(GraphicsDevice::CreateOffscreen(1080, 1920)))
//     world.AddSystem(std::move(renderer));
//
// Without one (no GL, tests, benchmarks) the world simply runs without drawing.
#include "engine/core/World.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture.h"

#include <cstdint>
#include <filesystem>
#include <memory>

namespace engine {

class RenderSystem : public WorldSystem {
 public:
  // Null (with one error line) when there is no device or the built-in shaders do not build.
  // A null device has already said why.
  static std::unique_ptr<RenderSystem> Create(std::unique_ptr<GraphicsDevice> device);
  ~RenderSystem() override;

  GraphicsDevice& device() const;

  SystemOrder order() const override { return SystemOrder::Render; }
  // A window's screen size follows its drawable size.
  void BeginFrame(World& world) override;
  void Render(World& world) override;
  // Off: frames are not drawn unless a capture waits for them (headless runs that want only a
  // few pictures skip drawing the rest). On by default.
  void SetDrawing(bool on);
  // Draws the world as it stands now, outside a frame.
  void DrawNow(World& world);

  // The colour of the screen as last drawn, or of a camera's target texture. Null (with an
  // error line) when it was never drawn.
  std::shared_ptr<Texture2D> ReadPixels(const RenderTexture* target = nullptr);
  // How many draw calls the last drawn frame made (diagnostics).
  int drawCallCount() const;
  // How many indices those draw calls took, three to a triangle (diagnostics).
  std::int64_t drawnIndexCount() const;
  // Writes the screen as PNG (top row first) once the current frame is drawn; at once when the
  // frame is already drawn or between frames. False when the file cannot be written now.
  bool CaptureScreenshot(World& world, const std::filesystem::path& file);

 private:
  struct Impl;
  explicit RenderSystem(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> m_impl;
};

}  // namespace engine
