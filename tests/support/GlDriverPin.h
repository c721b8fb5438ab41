#pragma once
// Keeps the GL driver loaded until the process ends. Mesa unloads its driver with the last
// context; the leak check at exit then sees the driver's one-off allocations with nothing left
// pointing at them (and cannot even name the module they came from). Kept loaded, they stay
// reachable from the driver's own globals.
#include <dlfcn.h>
#include <link.h>

#include <cstring>

namespace testing_support {

inline void KeepGlDriverLoaded() {
  dl_iterate_phdr(
      [](dl_phdr_info* info, size_t, void*) {
        if (info->dlpi_name && std::strstr(info->dlpi_name, "_dri.so"))
          dlopen(info->dlpi_name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
        return 0;
      },
      nullptr);
}

}  // namespace testing_support
