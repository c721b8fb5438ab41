#include "engine/render/GraphicsDevice.h"

#include "engine/base/Log.h"
#include "engine/core/Screen.h"
#include "engine/render/Gl.h"

#include <SDL2/SDL.h>

#include <string>

namespace engine {

namespace {

// Brings SDL's video up on the offscreen driver (unless some driver is already up). The hint
// is an override so an SDL_VIDEODRIVER in the environment cannot send us to a display, and it
// is dropped again so a window the shell opens later is not affected.
bool InitOffscreenVideo() {
  if (SDL_WasInit(SDL_INIT_VIDEO)) return SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
  SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
  bool ok = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
  SDL_ResetHint(SDL_HINT_VIDEODRIVER);
  return ok;
}

}  // namespace

void GraphicsDevice::RequestContext() {
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
}

std::unique_ptr<GraphicsDevice> GraphicsDevice::CreateForWindow(SDL_Window* window) {
  if (!window) {
    log::Error("render: no window to draw to");
    return nullptr;
  }
  return CreateContext(window, false);
}

std::unique_ptr<GraphicsDevice> GraphicsDevice::CreateOffscreen(int width, int height) {
  if (width <= 0 || height <= 0) {
    log::Error("render: offscreen size " + std::to_string(width) + "x" + std::to_string(height) + " is not valid");
    return nullptr;
  }
  if (!InitOffscreenVideo()) {
    log::Error(std::string("render: no offscreen video: ") + SDL_GetError());
    return nullptr;
  }
  RequestContext();  // before the window: its surface is chosen to suit the context
  // Frames go to the screen target, so the window's own surface can stay tiny.
  SDL_Window* window = SDL_CreateWindow("petrun offscreen", 0, 0, 16, 16, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
  if (!window) {
    log::Error(std::string("render: no offscreen window: ") + SDL_GetError());
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return nullptr;
  }
  auto device = CreateContext(window, true);
  if (!device) return nullptr;
  if (!device->ScreenTarget(width, height)) return nullptr;
  Screen::SetSize(width, height);
  return device;
}

std::string GraphicsDevice::OffscreenSizeProblem(int width, int height) {
  constexpr int kProbe = 16;
  const auto probe = CreateOffscreen(kProbe, kProbe);
  if (!probe) return {};
  probe->MakeCurrent();
  return GlRenderTarget::SizeProblem(width, height);
}

std::unique_ptr<GraphicsDevice> GraphicsDevice::CreateContext(SDL_Window* window, bool ownsWindow) {
  std::unique_ptr<GraphicsDevice> device(new GraphicsDevice());
  device->m_window = window;
  device->m_ownsWindow = ownsWindow;
  RequestContext();
  SDL_GLContext context = SDL_GL_CreateContext(window);
  if (!context) {
    log::Error(std::string("render: no OpenGL ES 3.0 context: ") + SDL_GetError());
    return nullptr;  // the destructor puts the window and video back
  }
  device->m_context = std::make_shared<GlContext>(window, context);
  device->MakeCurrent();
  gl::KeepDriverLoaded();
  if (std::string problem = gl::ContextProblem(); !problem.empty()) {
    log::Error("render: " + problem);
    return nullptr;
  }
  const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  device->m_rendererName = name ? name : "unknown";
  log::Info("render: " + device->m_rendererName + ", " + reinterpret_cast<const char*>(glGetString(GL_VERSION)));
  return device;
}

GraphicsDevice::~GraphicsDevice() {
  if (m_context) {
    MakeCurrent();
    m_screen.reset();
    void* handle = m_context->handle();
    // GL objects still held elsewhere see the context gone and leave their names alone.
    m_context.reset();
    SDL_GL_DeleteContext(handle);
  }
  if (m_ownsWindow) {
    SDL_DestroyWindow(m_window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
}

void GraphicsDevice::GetDrawableSize(int& width, int& height) const {
  SDL_GL_GetDrawableSize(m_window, &width, &height);
}

PixelRect GraphicsDevice::ContentRect() const {
  int w = 0, h = 0;
  GetDrawableSize(w, h);
  return Letterbox(w, h, m_aspect);
}

GlRenderTarget* GraphicsDevice::ScreenTarget(int width, int height) {
  if (!m_screen || m_screen->width() != width || m_screen->height() != height) {
    MakeCurrent();
    m_screen.reset();
    if (width > 0 && height > 0) m_screen = GlRenderTarget::Create(m_context, width, height);
  }
  return m_screen.get();
}

void GraphicsDevice::EndFrame() {
  MakeCurrent();
  // Offscreen frames are never swapped: waiting for each keeps one frame's uploads alive and no
  // more (a flush alone still lets the software rasteriser queue frames, and memory, behind it).
  if (offscreen())
    glFinish();
  else
    glFlush();
}

void GraphicsDevice::Present() {
  if (m_ownsWindow || !m_screen) return;
  MakeCurrent();
  const PixelRect to = ContentRect();
  glBindFramebuffer(GL_READ_FRAMEBUFFER, m_screen->framebuffer());
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  glDisable(GL_SCISSOR_TEST);
  glClearColor(0.0f, 0.0f, 0.0f, 1.0f);  // the bars
  glClear(GL_COLOR_BUFFER_BIT);
  // The frame is drawn at the content's size, so this copies pixel for pixel.
  glBlitFramebuffer(0, 0, m_screen->width(), m_screen->height(), to.x, to.y, to.x + to.width, to.y + to.height,
                    GL_COLOR_BUFFER_BIT, GL_NEAREST);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  SDL_GL_SwapWindow(m_window);
  ReportGlErrors("presenting");
}

void GraphicsDevice::Finish() {
  MakeCurrent();
  glFinish();
}

void GraphicsDevice::SetVSync(bool on) {
  if (m_ownsWindow) return;
  MakeCurrent();
  if (SDL_GL_SetSwapInterval(on ? 1 : 0) != 0) log::Warning(std::string("render: vsync: ") + SDL_GetError());
}

}  // namespace engine
