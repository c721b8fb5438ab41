#include "engine/base/Paths.h"

#include "engine/base/Log.h"

#include <cstdlib>
#include <mutex>
#include <optional>
#include <set>
#include <system_error>

namespace engine::paths {
namespace {

std::mutex g_mutex;
std::optional<std::filesystem::path> g_dataPath;
std::optional<std::filesystem::path> g_userDataDir;
// Folders already reported as impossible to create: every save asks for the folder, and one
// line per folder says all there is to say.
std::set<std::filesystem::path> g_reportedDirs;

std::filesystem::path FromEnv(const char* name) {
  const char* v = std::getenv(name);
  // A variable set to nothing counts as unset.
  return v && *v ? std::filesystem::path(v) : std::filesystem::path();
}

std::filesystem::path Absolute(const std::filesystem::path& dir) {
  std::error_code ec;
  std::filesystem::path absolute = std::filesystem::absolute(dir, ec);
  return ec ? dir : absolute;
}

// An installed program's data: "../share/petrun" beside the running executable, when it is there.
std::filesystem::path InstalledData() {
  std::error_code ec;
  const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec || exe.empty()) return {};
  const std::filesystem::path data = exe.parent_path().parent_path() / "share" / "petrun";
  return std::filesystem::is_directory(data / "Resources", ec) ? data : std::filesystem::path();
}

}  // namespace

std::filesystem::path DataPath() {
  std::lock_guard lock(g_mutex);
  if (g_dataPath) return *g_dataPath;
  // Relative folders are taken from where the process started, once: paths built on the data
  // folder are joined to it again and again, and a relative one would be joined to itself.
  if (auto env = FromEnv("PETRUN_ASSETS"); !env.empty()) return *(g_dataPath = Absolute(env));
  // Looked up once: the executable does not move while it runs.
  static const std::filesystem::path installed = InstalledData();
  if (!installed.empty()) return installed;
  return std::filesystem::path(PETRUN_SOURCE_DIR) / "Assets";
}

void SetDataPath(const std::filesystem::path& dir) {
  std::lock_guard lock(g_mutex);
  g_dataPath = Absolute(dir);
}

std::filesystem::path UserDataDir() {
  std::filesystem::path dir;
  {
    std::lock_guard lock(g_mutex);
    if (g_userDataDir) dir = *g_userDataDir;
  }
  if (dir.empty()) dir = FromEnv("PETRUN_DATA_DIR");
  if (dir.empty()) {
    if (auto xdg = FromEnv("XDG_DATA_HOME"); !xdg.empty())
      dir = xdg / "petrun";
    else if (auto home = FromEnv("HOME"); !home.empty())
      dir = home / ".local" / "share" / "petrun";
    else
      dir = std::filesystem::temp_directory_path() / "petrun";
  }
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  if (!ec) return dir;
  bool first;
  {
    std::lock_guard lock(g_mutex);
    first = g_reportedDirs.insert(dir).second;
  }
  if (first) log::Error("cannot create the user data folder " + dir.string() + ": " + ec.message());
  return dir;
}

void SetUserDataDir(const std::filesystem::path& dir) {
  std::lock_guard lock(g_mutex);
  g_userDataDir = dir;
}

std::filesystem::path ScreenshotsDir() {
  std::filesystem::path data = DataPath();
  // Without this step the parent of "a/Assets/" would be "a/Assets", and the captures would land
  // inside the data folder.
  if (!data.has_filename()) data = data.parent_path();  // "…/Assets/" names the same folder as "…/Assets"
  return data.parent_path() / "Screenshots";
}

void ResetOverrides() {
  std::lock_guard lock(g_mutex);
  g_dataPath.reset();
  g_userDataDir.reset();
}

}  // namespace engine::paths
