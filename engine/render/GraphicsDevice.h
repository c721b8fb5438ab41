#pragma once
// The OpenGL ES 3.0 context the renderer draws with (the GL WebGL2 has), in one of two setups:
//
// - a desktop window: the shell creates the SDL window with SDL_WINDOW_OPENGL and hands it over
//   (CreateForWindow); after each frame it calls Present, which shows the frame and swaps;
// - offscreen: SDL's "offscreen" video driver (EGL, no display needed) with a hidden window
//   (CreateOffscreen); frames stay in memory for screen capture.
//
// The desktop shell, once per run and once per frame:
//
//   GraphicsDevice::RequestContext();
//   SDL_Window* window = SDL_CreateWindow("Pet Run", x, y, w, h, SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE);
//   RenderSystem* renderer = nullptr;
//   if (auto r = RenderSystem::Create(GraphicsDevice::CreateForWindow(window)))
//     renderer = world.AddSystem(std::move(r));
//   ...
//   world.Frame();
//   if (renderer) renderer->device().Present();
//
// Either way a frame is drawn into the device's screen target, a framebuffer of the screen's
// size, so capture reads the same pixels in both setups. Creation fails with one error line when
// no OpenGL ES 3.0 context can be had.
#include "engine/render/GlObjects.h"
#include "engine/render/Letterbox.h"

#include <memory>
#include <string>

struct SDL_Window;

namespace engine {

class GraphicsDevice {
 public:
  // Asks SDL for the renderer's kind of context. Call it once SDL's video is up and before the
  // window is created: the window's surface is picked to suit the context.
  static void RequestContext();
  // The window must have been created with SDL_WINDOW_OPENGL; it stays the caller's.
  static std::unique_ptr<GraphicsDevice> CreateForWindow(SDL_Window* window);
  // Brings up SDL's video (offscreen driver unless video is already up) for a context without a
  // display. Sets the screen size to width x height.
  static std::unique_ptr<GraphicsDevice> CreateOffscreen(int width = 1080, int height = 1920);
  // Why an offscreen screen of width x height cannot be made here (GlRenderTarget::SizeProblem,
  // asked of a throwaway context), or empty when it can or when there is no GL to ask.
  static std::string OffscreenSizeProblem(int width, int height);
  ~GraphicsDevice();
  GraphicsDevice(const GraphicsDevice&) = delete;
  GraphicsDevice& operator=(const GraphicsDevice&) = delete;

  bool offscreen() const { return m_ownsWindow; }
  const std::shared_ptr<GlContext>& context() const { return m_context; }
  void MakeCurrent() const { m_context->MakeCurrent(); }
  // GL_RENDERER, e.g. "llvmpipe (LLVM 15.0.6, 256 bits)".
  const std::string& rendererName() const { return m_rendererName; }
  // The window's drawable size in pixels. Window devices only: offscreen, Screen's size is the
  // screen target's.
  void GetDrawableSize(int& width, int& height) const;
  // Window devices: frames keep this aspect (width / height; 0, the default: the drawable's own),
  // letterboxed in the drawable at its device pixels.
  void SetAspect(float aspect) { m_aspect = aspect; }
  // Where in the window's drawable (pixels, origin bottom-left) the frame shows.
  PixelRect ContentRect() const;

  // The screen target, resized to width x height when it differs. Null when it cannot be made.
  GlRenderTarget* ScreenTarget(int width, int height);
  GlRenderTarget* screenTarget() const { return m_screen.get(); }

  // Ends a drawn frame: hands its commands to the GL, and offscreen waits for them. Until a
  // context flushes, the driver keeps every buffer upload it was given, so a frame loop that never
  // presents would grow without bound. The render system calls it after each frame.
  void EndFrame();
  // Window: copies the screen target onto the window and swaps. Offscreen: nothing more to do.
  void Present();
  // Waits until the GL has finished every command given so far (timing, benchmarks).
  void Finish();
  // Window only: wait for the display's refresh on Present.
  void SetVSync(bool on);

 private:
  GraphicsDevice() = default;
  static std::unique_ptr<GraphicsDevice> CreateContext(SDL_Window* window, bool ownsWindow);

  SDL_Window* m_window = nullptr;
  bool m_ownsWindow = false;
  std::shared_ptr<GlContext> m_context;
  std::string m_rendererName;
  float m_aspect = 0.0f;
  std::unique_ptr<GlRenderTarget> m_screen;
};

}  // namespace engine
