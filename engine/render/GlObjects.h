#pragma once
// GL object names tied to the context that made them. Objects can outlive their context (a
// texture's GPU copy stays attached to a cached Texture2D after the device is gone): a name is
// deleted only while its context lives, with that context current (and whichever was current
// before is current again afterwards); once the context is gone its names went with it.
#include "engine/render/Texture.h"

#include <memory>
#include <string>

struct SDL_Window;

namespace engine {

// One GL context (and the window whose surface it draws to).
class GlContext {
 public:
  GlContext(SDL_Window* window, void* context) : m_window(window), m_context(context) {}
  SDL_Window* window() const { return m_window; }
  void* handle() const { return m_context; }
  // Makes this context current on the calling thread when it is not already.
  void MakeCurrent() const;

 private:
  SDL_Window* m_window;
  void* m_context;
};

enum class GlKind { Buffer, VertexArray, Texture, Framebuffer, Renderbuffer, Program };

class GlObject {
 public:
  GlObject() = default;
  // Makes a new name of the kind in the context (which must be current).
  GlObject(GlKind kind, const std::shared_ptr<GlContext>& context);
  ~GlObject() { Reset(); }
  GlObject(GlObject&& o) noexcept { *this = std::move(o); }
  GlObject& operator=(GlObject&& o) noexcept;
  GlObject(const GlObject&) = delete;
  GlObject& operator=(const GlObject&) = delete;

  unsigned name() const { return m_name; }
  explicit operator bool() const { return m_name != 0; }
  // Made in this context, and the context is still alive.
  bool BelongsTo(const GlContext* context) const;
  void Reset();

 private:
  GlKind m_kind = GlKind::Buffer;
  unsigned m_name = 0;
  std::weak_ptr<GlContext> m_context;
};

// A framebuffer with an RGBA8 colour texture and a 24-bit depth buffer.
class GlRenderTarget {
 public:
  // Null (with an error line) when the framebuffer is incomplete or the size is past SizeProblem.
  static std::unique_ptr<GlRenderTarget> Create(const std::shared_ptr<GlContext>& context, int width, int height);
  // Why the current context cannot make a width x height target (a side past the driver's texture,
  // renderbuffer or viewport limit, or more than mostPixels), or empty when it can. Drivers do not
  // all refuse such sizes safely.
  static std::string SizeProblem(int width, int height);
  static constexpr long long mostPixels = 8192LL * 8192;

  int width() const { return m_width; }
  int height() const { return m_height; }
  unsigned framebuffer() const { return m_framebuffer.name(); }
  unsigned colorTexture() const { return m_color.name(); }
  bool BelongsTo(const GlContext* context) const { return m_framebuffer.BelongsTo(context); }
  // The colour buffer as a texture (row 0 at the bottom).
  std::shared_ptr<Texture2D> ReadPixels() const;

 private:
  int m_width = 0, m_height = 0;
  GlObject m_framebuffer, m_color, m_depth;
};

// Logs GL errors raised since the last call, each error code once per process (a broken state
// would otherwise repeat every frame).
void ReportGlErrors(const char* during);

// Binds the texture's GPU copy to the given unit, uploading it first when it is missing, stale
// (its pixels changed) or from another context; sampling follows filterMode and wrapMode.
void BindTexture(const Texture2D& texture, const std::shared_ptr<GlContext>& context, int unit);

}  // namespace engine
