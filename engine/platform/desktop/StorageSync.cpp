#include "engine/platform/StorageSync.h"

namespace engine {

// The folder is on disk: SQLite's commit has already put the write there.
void SyncStorage() {}

}  // namespace engine
