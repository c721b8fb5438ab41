#pragma once
// The resource store over Assets/Resources.
//
// The folder is indexed once; a resource is named by its path below the root, with '/' and without
// its extension ("Data/Shared/Localization/EN"). The type asked for picks the file: each asset type
// lists the extensions it imports. Loaded assets are cached per (path, type). A miss returns null.
// Paths that try to leave the root (absolute paths, "..") are refused with an error line, and so
// are files whose links lead outside it: only what resolves inside the root is indexed or opened.
// A file over its family's size limit (engine/base/FileLimits.h) is refused before it is read.
//
// An asset type T derives from Asset and provides
//   static const std::vector<std::string>& Extensions();          // e.g. {".txt", ".json"}
//   static std::shared_ptr<T> Import(const std::filesystem::path& file, const std::string& path);
// Import returns null (after an error line) when the file cannot be read.
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

namespace engine {

class Asset {
 public:
  virtual ~Asset() = default;
  // The resource path it was loaded from (empty for assets built in code).
  const std::string& path() const { return m_path; }
  void SetPath(std::string p) { m_path = std::move(p); }

 private:
  std::string m_path;
};

class TextAsset : public Asset {
 public:
  std::string text;
  static const std::vector<std::string>& Extensions();
  static std::shared_ptr<TextAsset> Import(const std::filesystem::path& file, const std::string& path);
};

class ResourceStore {
 public:
  explicit ResourceStore(std::filesystem::path root);

  const std::filesystem::path& root() const { return m_root; }

  template <class T>
  std::shared_ptr<T> Load(std::string_view path) {
    auto asset = LoadAny(
        path, typeid(T), T::Extensions(),
        [](const std::filesystem::path& f, const std::string& p) -> std::shared_ptr<Asset> { return T::Import(f, p); });
    return std::static_pointer_cast<T>(asset);
  }

  // The file a path would load for the given extensions; empty when there is none.
  std::filesystem::path Find(std::string_view path, const std::vector<std::string>& extensions) const;
  // Resource paths (without extension) directly inside a folder of the store, sorted.
  std::vector<std::string> List(std::string_view folder) const;
  // Drops cached assets (their users keep what they hold).
  void ClearCache();
  // Re-reads the folder (for tools that write assets while running).
  void Reindex();

  // `file` with its links resolved when that stays inside the root; nothing (after an error line)
  // otherwise. Every file opened for the store, and every file beside one (sidecars), goes through it.
  std::optional<std::filesystem::path> Inside(const std::filesystem::path& file) const;

  // Normalises a resource path: '\' to '/', duplicate and trailing slashes removed.
  // Returns false for paths that would leave the root.
  static bool Normalize(std::string_view in, std::string& out);

 private:
  using Importer = std::function<std::shared_ptr<Asset>(const std::filesystem::path&, const std::string&)>;
  std::shared_ptr<Asset> LoadAny(std::string_view path, std::type_index type,
                                 const std::vector<std::string>& extensions, const Importer& import);

  std::filesystem::path m_root;
  // resource path without extension -> files with that stem (sorted by extension)
  std::map<std::string, std::vector<std::filesystem::path>, std::less<>> m_index;
  // Looked up by a path's view, so that a hit copies no text: sounds and effects load on every use.
  struct CacheOrder {
    using is_transparent = void;
    template <class A, class B>
    bool operator()(const A& a, const B& b) const {
      return std::tuple<std::string_view, std::type_index>(a.first, a.second) <
             std::tuple<std::string_view, std::type_index>(b.first, b.second);
    }
  };
  std::map<std::pair<std::string, std::type_index>, std::shared_ptr<Asset>, CacheOrder> m_cache;
};

// The process-wide store, rooted at paths::DataPath()/"Resources" on first use.
namespace resources {
ResourceStore& Store();
// Points the process-wide store at another root (tests, tools); drops the cache.
void SetRoot(const std::filesystem::path& root);
template <class T>
std::shared_ptr<T> Load(std::string_view path) {
  return Store().Load<T>(path);
}
}  // namespace resources

}  // namespace engine
