/*
 * Checks how a resource store turns extensionless paths and a requested asset type into files,
 * using small trees written to temporary folders. A store indexes its root when constructed, so
 * the tests write files and links first, build the store, then load or list. Changes made after
 * that point show which steps rely on the index, the cache or a fresh look at the disk. Refusals
 * are judged by a null asset plus the number of captured log lines, which makes it matter when a
 * capture is opened relative to the store.
 */
#include "engine/assets/Resources.h"
#include "engine/base/FileLimits.h"
#include "engine/base/Paths.h"

#include "support/LogCapture.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

using engine::ResourceStore;
using engine::TextAsset;
using testing_support::LogCapture;
using testing_support::TempDir;

// A second asset type, so two files with one stem can be told apart by the type asked for.
class PictureAsset : public engine::Asset {
 public:
  std::string bytes;
  static const std::vector<std::string>& Extensions() {
    static const std::vector<std::string> exts = {".png"};
    return exts;
  }
  // Reads through the text importer and copies the result, which is enough because the fixture's
  // pictures are plain words rather than real image data.
  static std::shared_ptr<PictureAsset> Import(const std::filesystem::path& file, const std::string&) {
    auto text = TextAsset::Import(file, "");
    auto asset = std::make_shared<PictureAsset>();
    asset->bytes = text->text;
    return asset;
  }
};

// GoogleTest builds a new fixture for each test, so files rewritten or replaced by one test are
// not seen by the next.
class ResourceStoreTest : public ::testing::Test {
 protected:
  // The tree holds deliberate clashes: coin exists as two asset types, star as two extensions of
  // one type. Sub/deep.txt sits one folder too deep for a listing of Icons, and secret.txt lies
  // beside the root rather than in it.
  ResourceStoreTest() {
    dir.Write("Resources/Data/Shared/Localization/EN.json", "{\"prompt\":\"Prompt\"}");
    dir.Write("Resources/Icons/coin.png", "PNG");
    dir.Write("Resources/Icons/coin.json", "{}");
    dir.Write("Resources/Icons/star.txt", "txt");
    dir.Write("Resources/Icons/star.json", "json");
    dir.Write("Resources/Icons/Sub/deep.txt", "deep");
    dir.Write("Resources/Scene/Battle/场景/01.json", "map 1");
    dir.Write("Resources/bom.txt", "\xEF\xBB\xBFhello");
    dir.Write("secret.txt", "outside");
  }
  // A subfolder of the temporary folder, so that a path climbing one level out still lands on a
  // file that exists.
  std::filesystem::path root() const { return dir.path() / "Resources"; }

  TempDir dir;
};

TEST_F(ResourceStoreTest, LoadsByPathWithoutExtension) {
  ResourceStore store(root());
  auto en = store.Load<TextAsset>("Data/Shared/Localization/EN");
  ASSERT_NE(en, nullptr);
  EXPECT_EQ(en->text, "{\"prompt\":\"Prompt\"}");
  // The asset keeps the path it was asked for, without the extension that was found.
  EXPECT_EQ(en->path(), "Data/Shared/Localization/EN");

  auto map = store.Load<TextAsset>("Scene/Battle/场景/01");
  ASSERT_NE(map, nullptr);
  EXPECT_EQ(map->text, "map 1");
  // Backslashes and doubled or trailing slashes name the same resource.
  EXPECT_EQ(store.Load<TextAsset>("Scene\\Battle//场景/01/"), map);
  // The three byte order mark bytes are dropped on import: eight bytes on disk become the five
  // characters of hello.
  EXPECT_EQ(store.Load<TextAsset>("bom")->text, "hello");
}

TEST_F(ResourceStoreTest, TypeAskedForPicksTheFile) {
  ResourceStore store(root());
  EXPECT_EQ(store.Load<PictureAsset>("Icons/coin")->bytes, "PNG");
  EXPECT_EQ(store.Load<TextAsset>("Icons/coin")->text, "{}");
  // Within one type its extension order decides: .txt before .json.
  EXPECT_EQ(store.Load<TextAsset>("Icons/star")->text, "txt");
  EXPECT_EQ(store.Load<PictureAsset>("Icons/star"), nullptr);
  // Find returns the actual file, extension included, where Load takes and reports the path
  // without it.
  EXPECT_EQ(store.Find("Icons/coin", PictureAsset::Extensions()), root() / "Icons/coin.png");
}

TEST_F(ResourceStoreTest, CachesPerPathAndType) {
  ResourceStore store(root());
  auto first = store.Load<TextAsset>("Icons/star");
  EXPECT_EQ(store.Load<TextAsset>("Icons/star"), first);
  dir.Write("Resources/Icons/star.txt", "changed");
  EXPECT_EQ(store.Load<TextAsset>("Icons/star")->text, "txt");
  // Clearing the cache is enough here without a reindex, since star.txt was already indexed and
  // only its content changed.
  store.ClearCache();
  auto second = store.Load<TextAsset>("Icons/star");
  // The test still holds the first asset, so its address cannot be reused and differing pointers
  // prove a new import.
  EXPECT_NE(second, first);
  EXPECT_EQ(second->text, "changed");
}

TEST_F(ResourceStoreTest, MissIsNullAndSilent) {
  LogCapture log;
  ResourceStore store(root());
  EXPECT_EQ(store.Load<TextAsset>("Icons/none"), nullptr);
  // A folder's name is a miss like an absent file, and so is the empty path.
  EXPECT_EQ(store.Load<TextAsset>("Icons"), nullptr);
  EXPECT_EQ(store.Load<TextAsset>(""), nullptr);
  EXPECT_TRUE(log.lines().empty());
}

TEST_F(ResourceStoreTest, RefusesPathsThatLeaveTheRoot) {
  ResourceStore store(root());
  // The last path stays within the tree by resolving to the root itself, yet it is refused too.
  // The third goes down one folder and up two, so checking only the start of a path would not
  // catch it.
  for (const char* path : {"../secret", "/etc/passwd", "Icons/../../secret", "..\\secret", "C:/secret", "Icons/.."}) {
    SCOPED_TRACE(path);
    LogCapture log;
    EXPECT_EQ(store.Load<TextAsset>(path), nullptr);
    // Counted before List is called, so the one line belongs to Load alone.
    EXPECT_EQ(log.texts().size(), 1u);
    EXPECT_TRUE(store.List(path).empty());
  }
}

// A link is as good as the file it resolves to: inside the root it is followed, outside it is
// neither listed nor read.
TEST_F(ResourceStoreTest, LinksAreFollowedOnlyWhileTheyStayInsideTheRoot) {
  namespace fs = std::filesystem;
  dir.Write("elsewhere/leak.txt", "leak");
  fs::create_directory_symlink(dir.path() / "elsewhere", root() / "Linked");
  fs::create_symlink(dir.path() / "secret.txt", root() / "Icons/secret.txt");
  // A relative link target is resolved from the link's own folder, Data, and so reaches
  // Icons/star.txt inside the root.
  fs::create_symlink("../Icons/star.txt", root() / "Data/star.txt");
  fs::create_symlink(dir.path() / "none.txt", root() / "Icons/dangling.txt");
  LogCapture log;
  ResourceStore store(root());
  EXPECT_EQ(log.texts().size(), 1u);  // the file link out, named once while indexing

  EXPECT_EQ(store.Load<TextAsset>("Linked/leak"), nullptr);
  EXPECT_EQ(store.Load<TextAsset>("Icons/secret"), nullptr);
  EXPECT_EQ(store.Load<TextAsset>("Icons/dangling"), nullptr);
  // Neither secret nor dangling is listed, though both names exist in the folder.
  EXPECT_EQ(store.List("Icons"), (std::vector<std::string>{"Icons/coin", "Icons/star"}));
  EXPECT_TRUE(store.List("Linked").empty());
  ASSERT_NE(store.Load<TextAsset>("Data/star"), nullptr);
  EXPECT_EQ(store.Load<TextAsset>("Data/star")->text, "txt");
}

// The index is not the last word: a file turned into a link after indexing is not read either.
TEST_F(ResourceStoreTest, AFileReplacedByALinkOutAfterIndexingIsRefused) {
  ResourceStore store(root());
  std::filesystem::remove(root() / "Icons/star.txt");
  std::filesystem::create_symlink(dir.path() / "secret.txt", root() / "Icons/star.txt");
  // Opened after indexing, so the single line must come from the load.
  LogCapture log;
  EXPECT_EQ(store.Load<TextAsset>("Icons/star"), nullptr);
  ASSERT_EQ(log.texts().size(), 1u);
  EXPECT_NE(log.texts()[0].find("outside the resource folder"), std::string::npos) << log.texts()[0];
}

TEST_F(ResourceStoreTest, ListsTheResourcesDirectlyInAFolder) {
  ResourceStore store(root());
  // Names come sorted and once each: coin.png and coin.json give one entry, and Sub/deep is left
  // out.
  EXPECT_EQ(store.List("Icons"), (std::vector<std::string>{"Icons/coin", "Icons/star"}));
  EXPECT_EQ(store.List("Icons/"), store.List("Icons"));
  EXPECT_EQ(store.List(""), (std::vector<std::string>{"bom"}));
  EXPECT_TRUE(store.List("Nowhere").empty());
}

TEST_F(ResourceStoreTest, ReindexSeesNewFiles) {
  ResourceStore store(root());
  dir.Write("Resources/Icons/new.txt", "new");
  // The miss must not be remembered, or the load after Reindex would fail as well.
  EXPECT_EQ(store.Load<TextAsset>("Icons/new"), nullptr);
  store.Reindex();
  EXPECT_EQ(store.Load<TextAsset>("Icons/new")->text, "new");
}

TEST_F(ResourceStoreTest, MissingRootGivesAnEmptyStoreAndOneErrorLine) {
  LogCapture log;
  ResourceStore store(dir.path() / "NoSuchFolder");
  EXPECT_EQ(log.texts().size(), 1u);
  EXPECT_EQ(store.Load<TextAsset>("Icons/coin"), nullptr);
  EXPECT_TRUE(store.List("").empty());
}

TEST_F(ResourceStoreTest, ProcessWideStoreFollowsSetRoot) {
  engine::resources::SetRoot(root());
  auto& store = engine::resources::Store();
  EXPECT_EQ(store.root(), root());
  EXPECT_EQ(engine::resources::Load<TextAsset>("Icons/star")->text, "txt");
  TempDir other;
  other.Write("Icons/star.txt", "other");
  engine::resources::SetRoot(other.path());
  // SetRoot changes the one store in place, so references to it stay valid, while the text cached
  // under the old root is no longer served.
  EXPECT_EQ(&engine::resources::Store(), &store);
  EXPECT_EQ(engine::resources::Load<TextAsset>("Icons/star")->text, "other");
}

// A data folder named relative to where the game was started, by the flag or the variable.
TEST(ResourceStoreRoot, ARelativeDataFolderFindsItsResources) {
  TempDir dir;
  dir.Write("game/Assets/Resources/Data/note.txt", "hello");
  const auto cwd = std::filesystem::current_path();
  std::filesystem::current_path(dir.path());
  for (bool fromEnv : {false, true}) {
    SCOPED_TRACE(fromEnv ? "PETRUN_ASSETS" : "--assets");
    // Drops the folder set by the first pass, so the second pass depends on the variable alone.
    engine::paths::ResetOverrides();
    if (fromEnv)
      setenv("PETRUN_ASSETS", "game/Assets", 1);
    else
      engine::paths::SetDataPath("game/Assets");
    LogCapture log;
    ResourceStore store(engine::paths::DataPath() / "Resources");
    auto note = store.Load<TextAsset>("Data/note");
    ASSERT_NE(note, nullptr);
    EXPECT_EQ(note->text, "hello");
    EXPECT_TRUE(log.texts().empty());
    unsetenv("PETRUN_ASSETS");
  }
  engine::paths::ResetOverrides();
  std::filesystem::current_path(cwd);
}

// Counts the files it was handed, so a refusal can be seen to come before any reading.
class CountedAsset : public engine::Asset {
 public:
  // Static because Import is static; it is set back to zero before each load.
  static inline int imports = 0;
  static const std::vector<std::string>& Extensions() {
    static const std::vector<std::string> exts = {".json", ".prefab", ".png"};
    return exts;
  }
  static std::shared_ptr<CountedAsset> Import(const std::filesystem::path&, const std::string&) {
    ++imports;
    return std::make_shared<CountedAsset>();
  }
};

TEST_F(ResourceStoreTest, AFileOverItsFamilysSizeLimitIsRefusedUnread) {
  constexpr std::uintmax_t MiB = engine::files::kMiB;
  // Sizes sit on both sides of a limit: 4 MiB of .json loads, while 4194305 bytes is refused. The
  // 5 MiB .prefab would fail under the table limit, and huge.PNG shows that an upper-case
  // extension is still matched and limited.
  const struct {
    const char* file;
    std::uintmax_t bytes;
    bool loads;
  } cases[] = {
      {"Data/table.json", 4 * MiB, true},  // a table may be as large as its limit
      {"Data/huge.json", 4 * MiB + 1, false},
      {"Data/huge50.json", 50 * MiB, false},  // one huge localization string
      {"Scene/level.prefab", 5 * MiB, true},  // scenes are allowed more than tables
      {"Scene/huge.prefab", 16 * MiB + 1, false},
      {"Icons/big.png", 40 * MiB, true},  // and media more again
      {"Icons/huge.PNG", 64 * MiB + 1, false},
  };
  for (const auto& c : cases) {
    // Sparse files: the sizes cost no disk.
    std::filesystem::resize_file(dir.Write(std::string("Resources/") + c.file, ""), c.bytes);
  }
  // Built only after the files have their final sizes, because construction indexes them.
  ResourceStore store(root());
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    const std::string path = std::filesystem::path(c.file).replace_extension().generic_string();
    LogCapture log;
    CountedAsset::imports = 0;
    const auto asset = store.Load<CountedAsset>(path);
    EXPECT_EQ(asset != nullptr, c.loads);
    EXPECT_EQ(CountedAsset::imports, c.loads ? 1 : 0);
    // Fatal on a mismatch, since the next line reads the first log entry.
    ASSERT_EQ(log.texts().size(), c.loads ? 0u : 1u);
    if (!c.loads) EXPECT_NE(log.texts()[0].find("limit"), std::string::npos) << log.texts()[0];
  }
}

}  // namespace
