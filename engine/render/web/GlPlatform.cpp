#include "engine/render/Gl.h"

#include <cstring>

namespace engine::gl {

// The browser's WebGL2 context reads as "OpenGL ES 3.0 (WebGL 2.0 ...)"; WebGL 1 would be 2.0.
std::string ContextProblem() {
  const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
  if (!version) return "the browser's WebGL context gives no version";
  if (std::strncmp(version, "OpenGL ES 3", 11) != 0)
    return std::string(version) + " is not the WebGL 2 the renderer needs";
  return {};
}

// The browser keeps its GL for the page's lifetime: there is no driver to hold.
void KeepDriverLoaded() {}

}  // namespace engine::gl
