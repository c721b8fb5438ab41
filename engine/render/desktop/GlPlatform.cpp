#include "engine/render/Gl.h"

#include <dlfcn.h>
#include <link.h>

#include <cstring>

namespace engine::gl {

std::string ContextProblem() {
  const int version = epoxy_gl_version();
  const std::string name = std::string(epoxy_is_desktop_gl() ? "OpenGL " : "OpenGL ES ") +
                           std::to_string(version / 10) + "." + std::to_string(version % 10);
  if (epoxy_is_desktop_gl()) return name + " is not the OpenGL ES 3.0 the renderer needs";
  if (version < 30) return name + " is older than the 3.0 the renderer needs";
  return {};
}

// Mesa unloads its driver with the last context and loads it again with the next (tests and
// tools make several devices in one run). Pinned, it loads once; and the leak check at exit still
// sees the driver's one-off allocations held by its globals instead of orphaned by the unload.
void KeepDriverLoaded() {
  dl_iterate_phdr(
      [](dl_phdr_info* info, size_t, void*) {
        if (info->dlpi_name && std::strstr(info->dlpi_name, "_dri.so"))
          dlopen(info->dlpi_name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
        return 0;
      },
      nullptr);
}

}  // namespace engine::gl
