/*
 * Builds a small tree of files and links in a temporary folder and checks which root and path
 * pairs resolve to a location under the root. An accepted path comes back with its links and dots
 * resolved, even if it does not exist yet; the others give nullopt.
 */
#include "engine/base/SafePath.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

namespace fs = std::filesystem;
using testing_support::TempDir;

TEST(ResolveInside, KeepsWhatResolvesInsideTheRootAndRefusesTheRest) {
  TempDir dir;
  // Expected results are compared as paths, so the base must be free of links itself; a temporary
  // folder may be reached through one.
  const fs::path base = fs::canonical(dir.path());
  const fs::path root = base / "root";
  dir.Write("root/a/file.txt", "in");
  dir.Write("rootless/file.txt", "a sibling whose name starts like the root");
  dir.Write("outside/file.txt", "out");
  fs::create_symlink(base / "outside/file.txt", root / "fileOut");
  fs::create_directory_symlink(base / "outside", root / "folderOut");
  // A relative link target is read from the link's own folder, so this one points at
  // root/a/file.txt.
  fs::create_symlink("a/file.txt", root / "fileIn");
  fs::create_directory_symlink(root / "a", root / "folderIn");
  fs::create_directory_symlink(root, base / "rootLink");

  struct Case {
    fs::path root, path;
    std::optional<fs::path> expected;
  };
  const Case cases[] = {
      {root, "a/file.txt", root / "a/file.txt"},
      {root, "a/./b/../file.txt", root / "a/file.txt"},
      {root, root / "a/file.txt", root / "a/file.txt"},
      {root / "", "a/file.txt", root / "a/file.txt"},  // a trailing separator on the root
      {root, "a/not/yet/there.txt", root / "a/not/yet/there.txt"},
      {root, "fileIn", root / "a/file.txt"},
      {root, "folderIn/file.txt", root / "a/file.txt"},
      {base / "rootLink", "fileIn", root / "a/file.txt"},  // the root itself may be reached by a link
      {root, "../outside/file.txt", std::nullopt},
      {root, "a/../../outside/file.txt", std::nullopt},
      {root, base / "outside/file.txt", std::nullopt},
      {root, base / "rootless/file.txt", std::nullopt},
      {root, "fileOut", std::nullopt},
      {root, "folderOut/file.txt", std::nullopt},
      {root, "folderOut/not/yet/there.txt", std::nullopt},
  };
  // "a/../../outside/file.txt" climbs from root/a to root and then to base, so it leaves the root
  // although it starts inside it.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.root.string() + " + " + c.path.string());
    EXPECT_EQ(engine::ResolveInside(c.root, c.path), c.expected);
  }
}

}  // namespace
