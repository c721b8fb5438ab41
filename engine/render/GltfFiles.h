#pragma once
// What a glTF model may read besides itself: regular files inside its own folder once links are
// resolved, none larger than a cap. tinygltf reaches the file system only through GltfFolder.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace tinygltf {
class TinyGLTF;
}

namespace engine {

// Far above any model a phone game ships; a larger file is a mistake or an attack, not a model.
inline constexpr std::uintmax_t kMaxModelFileBytes = std::uintmax_t(64) << 20;

// A whole regular file of at most kMaxModelFileBytes; false with the reason otherwise.
bool ReadModelFile(const std::filesystem::path& file, std::vector<unsigned char>& out, std::string& problem);

// The folder a model's buffers and images must come from. tinygltf asks for every URI that is not
// a data: URI, first as "<base>/<uri>", then as "./<uri>": only the first form is answered, and
// only for a URI that stays inside the folder, so nothing is looked up in the working directory.
// Refusals are collected for the model's error line.
class GltfFolder {
 public:
  explicit GltfFolder(std::filesystem::path root) : m_root(std::move(root)) {}
  GltfFolder(const GltfFolder&) = delete;
  GltfFolder& operator=(const GltfFolder&) = delete;

  // The folder as tinygltf's base directory; the loader's file callbacks point at this object.
  std::string base() const { return m_root.string(); }
  void Attach(tinygltf::TinyGLTF& loader);

  // Where `uri` leads inside the folder; nullopt, with the refusal noted, when it leads outside.
  std::optional<std::filesystem::path> Resolve(const std::string& uri);

  // Every refusal so far, "; "-separated; empty when there was none.
  std::string refusals() const;

 private:
  std::optional<std::string> UriOf(const std::string& path) const;
  void Refuse(std::string why);

  static bool Exists(const std::string& path, void* self);
  static std::string Unexpanded(const std::string& path, void*);
  static bool Read(std::vector<unsigned char>* out, std::string* err, const std::string& path, void* self);

  std::filesystem::path m_root;  // links resolved
  std::vector<std::string> m_refusals;
};

}  // namespace engine
