/*
 * Stores material properties under integer ids and builds materials from JSON files. Names are
 * interned once in a process-wide table guarded by a mutex, and each material then keeps a small
 * list of id and value pairs that is searched linearly. Import reads the shader and queue itself,
 * then runs the remaining sections through a table of parsers whose results go in through the same
 * Set that code uses.
 */
#include "engine/render/Material.h"

#include "engine/base/Log.h"
#include "engine/core/JsonText.h"
#include "engine/core/ReflectionJson.h"

#include <algorithm>
#include <deque>
#include <iterator>
#include <mutex>
#include <optional>
#include <unordered_map>

namespace engine {

namespace {

struct PropertyNames {
  std::mutex mutex;
  std::unordered_map<std::string, int> ids;
  std::deque<std::string> names;  // appending keeps references to earlier names valid
};
// Built on first use, so a PropertyId constructed during another file's static initialisation
// still finds a live table.
PropertyNames& Names() {
  static PropertyNames n;
  return n;
}

using Parsed = std::optional<Material::Value>;

Parsed ColorValue(const Json& j) {
  Color c;
  return ColorFromJson(j, c) ? Parsed(c) : std::nullopt;
}
Parsed FloatValue(const Json& j) { return j.is_number() ? Parsed(j.get<float>()) : std::nullopt; }
// Components the array leaves out stay 0: [1, 2] becomes (1, 2, 0, 0). An empty array is refused.
Parsed VectorValue(const Json& j) {
  if (!j.is_array() || j.empty() || j.size() > 4) return std::nullopt;
  Vector4 v(0.0f);
  for (std::size_t i = 0; i < j.size(); ++i) {
    if (!j[i].is_number()) return std::nullopt;
    v[int(i)] = j[i].get<float>();
  }
  return v;
}
Parsed TextureValue(const Json& j) {
  return j.is_string() ? Parsed(Material::Texture{j.get<std::string>(), nullptr}) : std::nullopt;
}

// The named-value sections of a material file; a value of the wrong kind is reported and left out.
struct Section {
  const char* name;
  const char* expected;
  Parsed (*parse)(const Json&);
};
// Drives both the known-key check and the import loop, so a section added here is accepted and
// parsed without further changes.
constexpr Section kSections[] = {
    {"colors", "a colour ([r, g, b(, a)] or \"#RRGGBB(AA)\")", ColorValue},
    {"floats", "a number", FloatValue},
    {"vectors", "an array of up to 4 numbers", VectorValue},
    {"textures", "a resource path", TextureValue},
};

bool IsKnownKey(const std::string& key) {
  return key == "shader" || key == "renderQueue" ||
         std::any_of(std::begin(kSections), std::end(kSections), [&](const Section& s) { return key == s.name; });
}

}  // namespace

PropertyId::PropertyId(std::string_view name) : m_id(Material::PropertyToID(name)) {}

int Material::PropertyToID(std::string_view propertyName) {
  auto& n = Names();
  std::lock_guard lock(n.mutex);
  // The candidate id is the number of names so far, which makes ids dense from 0 and direct
  // indexes into names. For a name already present emplace changes nothing and the old id is
  // returned.
  auto [it, inserted] = n.ids.emplace(std::string(propertyName), static_cast<int>(n.names.size()));
  if (inserted) n.names.push_back(it->first);
  return it->second;
}

const std::string& Material::PropertyName(int id) {
  static const std::string none;
  auto& n = Names();
  std::lock_guard lock(n.mutex);
  if (id < 0 || static_cast<std::size_t>(id) >= n.names.size()) return none;
  // The reference outlives the lock, which works because stored names are never changed or
  // removed.
  return n.names[static_cast<std::size_t>(id)];
}

// The static keeps the id, so the lock and the lookup are paid for only on the first call.
int Material::ColorId() {
  static const int id = PropertyToID("_Color");
  return id;
}
int Material::MainTextureId() {
  static const int id = PropertyToID("_MainTex");
  return id;
}

// The pointer is good only until the next Set, which may grow the vector or replace the value.
const Material::Property* Material::Find(int id) const {
  for (const Property& p : m_properties)
    if (p.id == id) return &p;
  return nullptr;
}

void Material::Set(int id, Value value) {
  for (Property& p : m_properties)
    if (p.id == id) {
      p.value = std::move(value);
      return;
    }
  m_properties.push_back({id, std::move(value)});
}

void Material::SetTexture(PropertyId p, std::shared_ptr<Asset> texture) {
  // The path has to be copied out before the asset pointer is moved into the slot. A null texture
  // stores an empty path and still counts as a set property.
  std::string path = texture ? texture->path() : std::string();
  Set(p.id(), Texture{std::move(path), std::move(texture)});
}

std::shared_ptr<Asset> Material::GetTexture(PropertyId p) const { return Get<Texture>(p.id(), {}).asset; }
std::string Material::GetTexturePath(PropertyId p) const { return Get<Texture>(p.id(), {}).path; }

const std::vector<std::string>& Material::Extensions() {
  static const std::vector<std::string> exts = {".mat"};
  return exts;
}

// Returns null only when the text cannot be read, does not parse or is not an object. Any smaller
// mistake is logged and skipped, leaving that setting at its default.
std::shared_ptr<Material> Material::Import(const std::filesystem::path& file, const std::string& path) {
  auto text = TextAsset::Import(file, path);
  if (!text) return nullptr;
  Json j = ParseJson(text->text, "material " + path);
  if (j.is_discarded()) return nullptr;
  if (!j.is_object()) {
    log::Error("material " + path + " is not a JSON object (" + file.string() + ")");
    return nullptr;
  }
  auto m = std::make_shared<Material>();
  m->name = file.stem().string();
  for (auto it = j.begin(); it != j.end(); ++it)
    if (!IsKnownKey(it.key())) log::Warning("material " + path + ": unknown key \"" + it.key() + "\"");
  if (j.contains("shader")) {
    if (j["shader"].is_string())
      m->SetShader(j["shader"].get<std::string>());
    else
      log::Error("material " + path + ": \"shader\" must be a shader name");
  }
  if (j.contains("renderQueue")) {
    // The integer check also turns down 2450.0, which the JSON library holds as a float.
    if (auto queue = JsonNumber<int>(j["renderQueue"]); queue && j["renderQueue"].is_number_integer())
      m->SetRenderQueue(*queue);
    else
      log::Error("material " + path + ": \"renderQueue\" must be an integer");
  }
  for (const Section& section : kSections) {
    if (!j.contains(section.name)) continue;
    const Json& entries = j[section.name];
    if (!entries.is_object()) {
      log::Error("material " + path + ": \"" + section.name + "\" must be an object of named values");
      continue;
    }
    for (auto it = entries.begin(); it != entries.end(); ++it) {
      // A refused value is never set, so HasProperty stays false for it and the getters give their
      // fallbacks.
      if (Parsed value = section.parse(it.value()))
        m->Set(PropertyToID(it.key()), std::move(*value));
      else
        log::Error("material " + path + ": " + section.name + "." + it.key() + " must be " + section.expected);
    }
  }
  return m;
}

}  // namespace engine
