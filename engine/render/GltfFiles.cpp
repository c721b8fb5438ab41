/*
 * Reads whole model files under a size cap and answers tinygltf's file callbacks from one folder.
 * A path from tinygltf is cut back to its URI, resolved inside the folder, and only then opened;
 * what is turned down is noted for the caller to log. Attach hands the loader a bare pointer to
 * the folder object, which must outlive every load.
 */
#include "engine/render/GltfFiles.h"

#include "engine/base/SafePath.h"

#include <tiny_gltf.h>

#include <algorithm>
#include <fstream>
#include <system_error>

namespace engine {

namespace fs = std::filesystem;

bool ReadModelFile(const fs::path& file, std::vector<unsigned char>& out, std::string& problem) {
  std::error_code ec;
  // Checked before opening, since a pipe or device could block or never end.
  if (!fs::is_regular_file(file, ec)) {
    problem = fs::exists(file, ec) ? "not a regular file" : "no such file";
    return false;
  }
  const std::uintmax_t size = fs::file_size(file, ec);
  if (ec || size > kMaxModelFileBytes) {
    problem = ec ? ec.message() : "larger than " + std::to_string(kMaxModelFileBytes >> 20) + " MiB";
    return false;
  }
  out.resize(size);
  std::ifstream in(file, std::ios::binary);
  // A file that shrank since its size was taken fails here. An empty file succeeds with empty
  // `out`, so callers must test for that.
  if (!in.read(reinterpret_cast<char*>(out.data()), std::streamsize(size))) {
    problem = "unreadable";
    return false;
  }
  return true;
}

void GltfFolder::Attach(tinygltf::TinyGLTF& loader) {
  // The null entry is the callback for writing files, which loading does not need.
  loader.SetFsCallbacks({&Exists, &Unexpanded, &Read, nullptr, this});
}

std::optional<fs::path> GltfFolder::Resolve(const std::string& uri) {
  const fs::path p(uri);
  // Joining a rooted path such as "/a.bin" to a folder would discard the folder, so it is refused
  // beforehand.
  auto inside = uri.empty() || p.has_root_path() ? std::nullopt : ResolveInside(m_root, p);
  if (!inside) Refuse("the URI '" + uri + "' leads outside the model's folder");
  return inside;
}

std::string GltfFolder::refusals() const {
  std::string out;
  for (const std::string& r : m_refusals) out += (out.empty() ? "" : "; ") + r;
  return out;
}

// The URI inside a path tinygltf built; nullopt for its attempt in the working directory.
std::optional<std::string> GltfFolder::UriOf(const std::string& path) const {
  std::string prefix = base();
  // The slash keeps sibling folders out: with base "/m/car", "/m/car/a.bin" gives "a.bin" but
  // "/m/car2/a.bin" does not match.
  if (!prefix.ends_with('/')) prefix += '/';
  if (!path.starts_with(prefix)) return std::nullopt;
  return path.substr(prefix.size());
}

void GltfFolder::Refuse(std::string why) {
  // Exists and Read both resolve the same URI, so one refusal can arrive twice.
  if (std::find(m_refusals.begin(), m_refusals.end(), why) == m_refusals.end()) m_refusals.push_back(std::move(why));
}

bool GltfFolder::Exists(const std::string& path, void* self) {
  auto& folder = *static_cast<GltfFolder*>(self);
  const std::optional<std::string> uri = folder.UriOf(path);
  const std::optional<fs::path> file = uri ? folder.Resolve(*uri) : std::nullopt;
  std::error_code ec;
  return file && fs::is_regular_file(*file, ec);
}

// tinygltf's own expansion runs the path through wordexp; a URI is a name, never a shell word.
std::string GltfFolder::Unexpanded(const std::string& path, void*) { return path; }

bool GltfFolder::Read(std::vector<unsigned char>* out, std::string* err, const std::string& path, void* self) {
  auto& folder = *static_cast<GltfFolder*>(self);
  const std::optional<std::string> uri = folder.UriOf(path);
  const std::optional<fs::path> file = uri ? folder.Resolve(*uri) : std::nullopt;
  // Stays as it is when the path never resolved; ReadModelFile overwrites it with its own reason.
  std::string problem = "refused";
  if (file && ReadModelFile(*file, *out, problem)) return true;
  if (file) folder.Refuse("the file '" + *uri + "' is " + problem);
  if (err) *err += problem;
  return false;
}

}  // namespace engine
