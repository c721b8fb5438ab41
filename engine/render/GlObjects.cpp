/*
 * Owns the GL objects behind the renderer and keeps each tied to the context that made it.
 * GlObject holds a GL name with a weak link to its context, and render targets and texture copies
 * are built from it. BindTexture makes or refreshes a texture's GPU copy when it is first needed,
 * while GlRenderTarget checks a size before allocating anything. Except in GlObject::Reset, which
 * switches contexts itself, the GL calls here act on whichever context is current, so the caller
 * must have made the right one current.
 */
#include "engine/render/GlObjects.h"

#include "engine/base/Log.h"
#include "engine/render/Gl.h"

#include <fmt/format.h>

#include <SDL2/SDL.h>

#include <algorithm>
#include <mutex>
#include <set>
#include <string>

namespace engine {

void GlContext::MakeCurrent() const {
  if (SDL_GL_GetCurrentContext() != m_context) SDL_GL_MakeCurrent(m_window, m_context);
}

// The name is generated in the current context, which must already be `context`; nothing here
// switches to it.
GlObject::GlObject(GlKind kind, const std::shared_ptr<GlContext>& context) : m_kind(kind), m_context(context) {
  switch (kind) {
    case GlKind::Buffer: glGenBuffers(1, &m_name); break;
    case GlKind::VertexArray: glGenVertexArrays(1, &m_name); break;
    case GlKind::Texture: glGenTextures(1, &m_name); break;
    case GlKind::Framebuffer: glGenFramebuffers(1, &m_name); break;
    case GlKind::Renderbuffer: glGenRenderbuffers(1, &m_name); break;
    case GlKind::Program: m_name = glCreateProgram(); break;
  }
}

GlObject& GlObject::operator=(GlObject&& o) noexcept {
  if (this != &o) {
    // Frees the name held so far before taking the other's. The source's name is then zeroed, so
    // that one GL object is never deleted by two owners.
    Reset();
    m_kind = o.m_kind;
    m_name = o.m_name;
    m_context = std::move(o.m_context);
    o.m_name = 0;
  }
  return *this;
}

// Locking first means that a new context at the address of a destroyed one is not mistaken for it:
// the expired link yields null.
bool GlObject::BelongsTo(const GlContext* context) const {
  auto live = m_context.lock();
  return m_name != 0 && live && live.get() == context;
}

// Once the context is gone there is nowhere to delete the name, so it is just forgotten. Name and
// link are cleared either way, which makes a second call do nothing.
void GlObject::Reset() {
  auto context = m_context.lock();
  if (m_name != 0 && context) {
    // An object may be freed while another context draws (a texture re-uploaded for a second
    // device drops its first copy): that context is made current again afterwards.
    SDL_Window* window = SDL_GL_GetCurrentWindow();
    SDL_GLContext current = SDL_GL_GetCurrentContext();
    context->MakeCurrent();
    switch (m_kind) {
      case GlKind::Buffer: glDeleteBuffers(1, &m_name); break;
      case GlKind::VertexArray: glDeleteVertexArrays(1, &m_name); break;
      case GlKind::Texture: glDeleteTextures(1, &m_name); break;
      case GlKind::Framebuffer: glDeleteFramebuffers(1, &m_name); break;
      case GlKind::Renderbuffer: glDeleteRenderbuffers(1, &m_name); break;
      case GlKind::Program: glDeleteProgram(m_name); break;
    }
    // If no context was current before, this object's context stays current.
    if (current && current != context->handle()) SDL_GL_MakeCurrent(window, current);
  }
  m_name = 0;
  m_context.reset();
}

void ReportGlErrors(const char* during) {
  static std::mutex mutex;
  static std::set<GLenum> reported;
  // GL can hold several error flags at once, so they are read until none is left. Each code is
  // logged once per run, with the `during` of its first appearance; later ones are still cleared
  // but stay silent.
  for (GLenum e = glGetError(); e != GL_NO_ERROR; e = glGetError()) {
    std::lock_guard lock(mutex);
    if (reported.insert(e).second) log::Error(fmt::format("render: GL error 0x{:04X} while {}", e, during));
  }
}

// ---- render targets ----------------------------------------------------------------------------

std::string GlRenderTarget::SizeProblem(int width, int height) {
  const std::string size = std::to_string(width) + "x" + std::to_string(height);
  if (width <= 0 || height <= 0) return size + " is not a size";
  // Multiplied in 64 bits, because 65536x65536 would not fit in an int and could pass the check.
  if (static_cast<long long>(width) * height > mostPixels)
    return size + " has more than " + std::to_string(mostPixels) + " pixels";
  GLint texture = 0, renderbuffer = 0, viewport[2] = {0, 0};
  glGetIntegerv(GL_MAX_TEXTURE_SIZE, &texture);
  glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &renderbuffer);
  glGetIntegerv(GL_MAX_VIEWPORT_DIMS, viewport);
  // The size must suit the colour texture, the depth renderbuffer and the viewport alike, so the
  // smallest limit decides: 8192, 8192 and 4096 allow 4096.
  const int mostWide = std::min({texture, renderbuffer, viewport[0]});
  const int mostHigh = std::min({texture, renderbuffer, viewport[1]});
  if (width > mostWide || height > mostHigh)
    return size + " is past this device's largest " + std::to_string(mostWide) + "x" + std::to_string(mostHigh);
  return {};
}

// Returns null, after logging why, when the size is refused or the driver rejects the framebuffer.
// On success the default framebuffer is bound again, but the colour texture stays bound on the
// active unit.
std::unique_ptr<GlRenderTarget> GlRenderTarget::Create(const std::shared_ptr<GlContext>& context, int width,
                                                       int height) {
  if (const std::string problem = SizeProblem(width, height); !problem.empty()) {
    log::Error("render: cannot make a render target: " + problem);
    return nullptr;
  }
  auto t = std::make_unique<GlRenderTarget>();
  t->m_width = width;
  t->m_height = height;
  t->m_color = GlObject(GlKind::Texture, context);
  glBindTexture(GL_TEXTURE_2D, t->m_color.name());
  // A null pointer only allocates the storage; the contents are undefined until something is drawn
  // or cleared.
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  // GL's default minifying filter expects mipmaps, and with level 0 alone the texture would be
  // incomplete and could not be sampled properly.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  t->m_depth = GlObject(GlKind::Renderbuffer, context);
  glBindRenderbuffer(GL_RENDERBUFFER, t->m_depth.name());
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
  t->m_framebuffer = GlObject(GlKind::Framebuffer, context);
  glBindFramebuffer(GL_FRAMEBUFFER, t->m_framebuffer.name());
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t->m_color.name(), 0);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, t->m_depth.name());
  // The status is that of the bound framebuffer, so it is read before unbinding.
  GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  if (status != GL_FRAMEBUFFER_COMPLETE) {
    log::Error("render: cannot make a " + std::to_string(width) + "x" + std::to_string(height) +
               " render target (framebuffer status " + std::to_string(status) + ")");
    return nullptr;
  }
  return t;
}

std::shared_ptr<Texture2D> GlRenderTarget::ReadPixels() const {
  auto tex = std::make_shared<Texture2D>(m_width, m_height);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, m_framebuffer.name());
  // Rows are packed without padding whatever was set earlier: 3 pixels take 12 bytes, which an
  // alignment of 8 would stretch to 16.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  // GL reads rows bottom first, which is the texture's own order.
  glReadPixels(0, 0, m_width, m_height, GL_RGBA, GL_UNSIGNED_BYTE, tex->mutablePixels().data());
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  tex->Apply();
  return tex;
}

// ---- textures ----------------------------------------------------------------------------------

namespace {

// The GPU copy of a texture, with the filter and wrap last given to GL, so that a change on the
// texture can be noticed.
struct GpuTexture {
  GlObject name;
  FilterMode filter;
  WrapMode wrap;
};

// Acts on the texture bound to the active unit, so `gpu` must be bound first.
void ApplySampling(GpuTexture& gpu, const Texture2D& texture) {
  GLint filter = texture.filterMode == FilterMode::Point ? GL_NEAREST : GL_LINEAR;
  GLint wrap = texture.wrapMode == WrapMode::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
  gpu.filter = texture.filterMode;
  gpu.wrap = texture.wrapMode;
}

}  // namespace

// Leaves the texture bound on `unit`, with that unit active. A texture keeps a single GPU copy, so
// drawing it from two contexts in turn makes and uploads a new one at each switch.
void BindTexture(const Texture2D& texture, const std::shared_ptr<GlContext>& context, int unit) {
  glActiveTexture(GL_TEXTURE0 + unit);
  auto* gpu = static_cast<GpuTexture*>(texture.gpu.get());
  if (!gpu || !gpu->name.BelongsTo(context.get())) {
    auto made = std::make_shared<GpuTexture>(GpuTexture{GlObject(GlKind::Texture, context), {}, {}});
    gpu = made.get();
    texture.gpu = std::move(made);
    // The old version number described the copy just dropped. Resetting it lets the check below
    // upload the pixels to the new one.
    texture.gpuVersion = 0;
    glBindTexture(GL_TEXTURE_2D, gpu->name.name());
    ApplySampling(*gpu, texture);
  } else {
    glBindTexture(GL_TEXTURE_2D, gpu->name.name());
    // Sampling state is stored in the GL texture object, so it is sent again only after a change.
    if (gpu->filter != texture.filterMode || gpu->wrap != texture.wrapMode) ApplySampling(*gpu, texture);
  }
  // Pixels are uploaded only when the version has moved on since the last upload. The whole image
  // is specified anew, so a changed size needs no separate path.
  if (texture.gpuVersion != texture.version()) {
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture.width(), texture.height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 texture.pixels().data());
    texture.gpuVersion = texture.version();
  }
}

}  // namespace engine
