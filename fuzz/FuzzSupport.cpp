/*
 * Prepares the process once, then serves the drivers' file writes. LLVMFuzzerInitialize makes a
 * unique temporary folder and points the engine's paths into it, and Write puts files below it.
 * The scratch path is empty until then, so nothing here may be used earlier.
 */
#include "FuzzSupport.h"

#include "engine/assets/Resources.h"
#include "engine/base/Log.h"
#include "engine/base/Paths.h"

#include <cstdlib>
#include <fstream>
#include <string>
#include <system_error>

namespace fuzz {

namespace {

std::filesystem::path& ScratchPath() {
  static std::filesystem::path path;
  return path;
}

void RemoveScratch() {
  // With an error code, a failed removal is ignored instead of throwing out of an exit handler,
  // which would terminate the process.
  std::error_code ec;
  std::filesystem::remove_all(ScratchPath(), ec);
}

}  // namespace

const std::filesystem::path& Scratch() { return ScratchPath(); }

std::filesystem::path ResourceRoot() { return Scratch() / "Resources"; }

std::filesystem::path Write(const std::filesystem::path& rel, std::span<const std::uint8_t> bytes) {
  const auto file = Scratch() / rel;
  std::filesystem::create_directories(file.parent_path());
  // The temporary stream closes at the end of this statement, so the data is flushed before a
  // reader gets the path.
  std::ofstream(file, std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  return file;
}

std::filesystem::path Write(const std::filesystem::path& rel, std::string_view text) {
  return Write(rel, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

}  // namespace fuzz

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  engine::log::SetSink([](engine::LogLevel, std::string_view) {});
  std::string tmpl = (std::filesystem::temp_directory_path() / "petrun-fuzz-XXXXXX").string();
  // mkdtemp replaces the X's in place, so `tmpl` holds the real folder name afterwards.
  if (!mkdtemp(tmpl.data())) std::abort();
  fuzz::ScratchPath() = tmpl;
  // Registered after the static path is first used: exit work runs in reverse order, so the path
  // still exists when the folder is removed.
  std::atexit(fuzz::RemoveScratch);
  std::filesystem::create_directories(fuzz::ResourceRoot());
  engine::paths::SetDataPath(fuzz::Scratch());
  engine::paths::SetUserDataDir(fuzz::Scratch() / "User");
  engine::resources::SetRoot(fuzz::ResourceRoot());
  return 0;
}
