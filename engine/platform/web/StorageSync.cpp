#include "engine/platform/StorageSync.h"

#include <emscripten.h>

// The page mounts the user data folder on IndexedDB before the game starts (see index.html) and
// offers `Module.onStorageFailure` to tell the player, once, that progress will not be kept.
// A sync asked for while one is on its way runs when that one ends, so the last write always
// reaches the database.
// clang-format off
EM_JS(void, petrun_sync_storage, (), {
  var state = Module.petrunStorage || (Module.petrunStorage = {busy: false, again: false});
  if (state.busy) {
    state.again = true;
    return;
  }
  state.busy = true;
  FS.syncfs(false, function(error) {
    state.busy = false;
    if (error && Module.onStorageFailure) Module.onStorageFailure(error);
    if (state.again) {
      state.again = false;
      _petrun_sync_again();
    }
  });
});
// clang-format on

extern "C" EMSCRIPTEN_KEEPALIVE void petrun_sync_again() { petrun_sync_storage(); }

namespace engine {

void SyncStorage() { petrun_sync_storage(); }

}  // namespace engine
