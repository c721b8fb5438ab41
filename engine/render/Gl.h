#pragma once
// The GL the renderer speaks: OpenGL ES 3.0, which is WebGL2, so the desktop and the browser run
// the same shaders and the same calls. On the desktop the entry points come from libepoxy over an
// ES context (Mesa gives one through EGL or GLX); in the browser from emscripten's own headers.
// The little that differs between the platforms is behind the functions below, one file per
// platform (engine/render/<platform>/GlPlatform.cpp).
#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif

#include <string>

namespace engine::gl {

// Why the current context cannot run the renderer (for one error line), or empty when it can.
std::string ContextProblem();
// Called once a context is current, for whatever the platform's driver needs from then on.
void KeepDriverLoaded();

}  // namespace engine::gl
