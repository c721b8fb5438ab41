#include "engine/assets/Resources.h"

#include "engine/base/FileLimits.h"
#include "engine/base/Log.h"
#include "engine/base/Paths.h"
#include "engine/base/SafePath.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <iterator>
#include <optional>
#include <system_error>

namespace engine {
namespace fs = std::filesystem;

namespace {

std::string Lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::tolower(c)); });
  return s;
}

// Normalises a caller's path, logging the refusal of one that would leave the root.
bool Accept(std::string_view in, std::string& out) {
  if (ResourceStore::Normalize(in, out)) return true;
  log::Error("refused a resource path outside the resource folder: \"" + std::string(in) + "\"");
  return false;
}

}  // namespace

const std::vector<std::string>& TextAsset::Extensions() {
  static const std::vector<std::string> exts = {".txt", ".json", ".bytes", ".csv", ".xml", ".md"};
  return exts;
}

std::shared_ptr<TextAsset> TextAsset::Import(const fs::path& file, const std::string& path) {
  std::ifstream in(file, std::ios::binary);
  std::string text(std::istreambuf_iterator<char>(in), {});
  // A file that did not open reads as empty text, so the stream is tested to tell that from a file
  // that really is empty.
  if (!in.is_open() || in.bad()) {
    log::Error("cannot read the text resource " + path + " (" + file.string() + ")");
    return nullptr;
  }
  // Editors on other platforms like to start UTF-8 files with a byte-order mark.
  if (text.starts_with("\xEF\xBB\xBF")) text.erase(0, 3);
  auto asset = std::make_shared<TextAsset>();
  asset->text = std::move(text);
  return asset;
}

ResourceStore::ResourceStore(fs::path root) : m_root(std::move(root)) { Reindex(); }

bool ResourceStore::Normalize(std::string_view in, std::string& out) {
  // Read in place (no copy of the text): loads ask on every use.
  auto slash = [](char c) { return c == '/' || c == '\\'; };
  bool drive = in.size() >= 2 && in[1] == ':' && std::isalpha(static_cast<unsigned char>(in[0]));
  if ((!in.empty() && slash(in[0])) || drive) return false;
  out.clear();
  for (size_t pos = 0; pos <= in.size();) {
    size_t end = pos;
    while (end < in.size() && !slash(in[end])) ++end;
    std::string_view seg = in.substr(pos, end - pos);
    pos = end + 1;
    if (seg.empty() || seg == ".") continue;
    if (seg == "..") return false;
    if (!out.empty()) out += '/';
    out += seg;
  }
  return true;
}

// Rebuilds only the index; assets already in the cache stay there until ClearCache. If the root is
// missing the index is left empty, so lookups find nothing.
void ResourceStore::Reindex() {
  m_index.clear();
  std::error_code ec;
  if (!fs::is_directory(m_root, ec)) {
    log::Error("the resource folder " + m_root.string() + " does not exist");
    return;
  }
  // The default walk does not descend into linked folders; a file link is indexed only when it
  // stays inside the root.
  fs::recursive_directory_iterator it(m_root, fs::directory_options::skip_permission_denied, ec);
  for (; !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
    std::error_code entryError;  // a broken link is skipped, not a reason to stop
    if (!it->is_regular_file(entryError)) continue;
    if (it->is_symlink(entryError) && !Inside(it->path())) continue;
    fs::path rel = it->path().lexically_relative(m_root);
    // Only the last extension is dropped: "Text/a.b.txt" is stored under "Text/a.b".
    std::string key = (rel.parent_path() / rel.stem()).generic_string();
    m_index[key].push_back(it->path());
  }
  if (ec) log::Error("indexing the resource folder " + m_root.string() + " stopped: " + ec.message());
  for (auto& [key, files] : m_index)
    std::sort(files.begin(), files.end(),
              [](const fs::path& a, const fs::path& b) { return a.extension() < b.extension(); });
}

fs::path ResourceStore::Find(std::string_view path, const std::vector<std::string>& extensions) const {
  std::string key;
  if (!Accept(path, key)) return {};
  auto hit = m_index.find(key);
  if (hit == m_index.end()) return {};
  // The type's own order of preference decides between files that share a stem.
  for (const auto& ext : extensions)
    for (const auto& file : hit->second)
      if (Lower(file.extension().string()) == ext) return file;
  return {};
}

std::vector<std::string> ResourceStore::List(std::string_view folder) const {
  std::string prefix;
  if (!Accept(folder, prefix)) return {};
  if (!prefix.empty()) prefix += '/';
  std::vector<std::string> out;
  // Keys are sorted, so those with the prefix lie together. For "Anim" the prefix is "Anim/",
  // which keeps out "Anim2/Run"; "Anim/Idle" is listed, while "Anim/Pet/Idle" has a further slash
  // and is not.
  for (auto it = m_index.lower_bound(prefix); it != m_index.end() && it->first.starts_with(prefix); ++it)
    if (it->first.find('/', prefix.size()) == std::string::npos) out.push_back(it->first);
  return out;
}

void ResourceStore::ClearCache() { m_cache.clear(); }

std::optional<fs::path> ResourceStore::Inside(const fs::path& file) const {
  auto resolved = ResolveInside(m_root, file);
  if (!resolved) log::Error("refused " + file.string() + ": it leads outside the resource folder " + m_root.string());
  return resolved;
}

std::shared_ptr<Asset> ResourceStore::LoadAny(std::string_view path, std::type_index type,
                                              const std::vector<std::string>& extensions, const Importer& import) {
  thread_local std::string key;  // kept: its storage serves every load on this thread
  if (!Accept(path, key)) return nullptr;
  if (auto hit = m_cache.find(std::pair<std::string_view, std::type_index>(key, type)); hit != m_cache.end())
    return hit->second;
  // A miss: the key is copied, since importing may load other assets (and reuse `key`).
  auto cacheKey = std::make_pair(key, type);
  fs::path file = Find(cacheKey.first, extensions);
  if (file.empty()) return nullptr;
  // The index is older than this call: what the file is now decides.
  auto resolved = Inside(file);
  if (!resolved || !files::WithinLimit(*resolved, "the resource " + cacheKey.first)) return nullptr;
  auto asset = import(*resolved, cacheKey.first);
  if (!asset) return nullptr;
  asset->SetPath(cacheKey.first);
  m_cache.emplace(std::move(cacheKey), asset);
  return asset;
}

namespace resources {
namespace {
// The optional starts empty, so SetRoot can choose the folder before a store for the default one
// is built and indexed.
std::optional<ResourceStore>& Slot() {
  static std::optional<ResourceStore> store;
  return store;
}
}  // namespace

ResourceStore& Store() {
  auto& store = Slot();
  if (!store) store.emplace(paths::DataPath() / "Resources");
  return *store;
}

void SetRoot(const fs::path& root) {
  auto& store = Slot();
  // Assigned in place so references to the store stay valid.
  if (store)
    *store = ResourceStore(root);
  else
    store.emplace(root);
}

}  // namespace resources
}  // namespace engine
