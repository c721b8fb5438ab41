#pragma once
// Where things live on disk.
//  - DataPath(): the application data folder ("Assets"); Assets/Resources is the resource store.
//    Chosen by SetDataPath (the --assets flag), else $PETRUN_ASSETS, else an installed program's
//    "../share/petrun" beside its executable, else the source tree's Assets (a build folder).
//    A relative folder is made absolute when it is set (the variable: when first read).
//  - UserDataDir(): saved progress and other per-user files. Chosen by SetUserDataDir (the
//    --data-dir flag), else $PETRUN_DATA_DIR, else $XDG_DATA_HOME/petrun, else ~/.local/share/petrun.
//    Created on first use; a folder that cannot be created is reported once per process.
//  - ScreenshotsDir(): "Screenshots" beside the data folder, where development captures go.
#include <filesystem>

namespace engine::paths {

std::filesystem::path DataPath();
void SetDataPath(const std::filesystem::path& dir);

std::filesystem::path UserDataDir();
void SetUserDataDir(const std::filesystem::path& dir);

// Not created here: whoever writes the first screenshot does.
std::filesystem::path ScreenshotsDir();

// Forgets the overrides set above (tests).
void ResetOverrides();

}  // namespace engine::paths
