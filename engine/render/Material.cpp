#include "engine/render/Material.h"

#include "engine/core/Log.h"
#include "engine/core/Reflection.h"

#include <algorithm>
#include <deque>
#include <fstream>
#include <mutex>
#include <sstream>
#include <unordered_map>

namespace engine {

namespace {

struct PropertyNames {
  std::mutex mutex;
  std::unordered_map<std::string, int> ids;
  std::deque<std::string> names;  // appending keeps references to earlier names valid
};
PropertyNames& Names() {
  static PropertyNames n;
  return n;
}

bool VectorFromJson(const Json& j, Vector4& out) {
  if (!j.is_array() || j.empty() || j.size() > 4) return false;
  Vector4 v(0.0f);
  for (std::size_t i = 0; i < j.size(); ++i) {
    if (!j[i].is_number()) return false;
    v[int(i)] = j[i].get<float>();
  }
  out = v;
  return true;
}

// Reads one section ("colors", "floats", ...) of a material file; a value of the wrong kind is
// reported and left out.
template <class Read>
void ReadSection(const Json& j, const char* section, const char* expected, const std::string& source, Read read) {
  if (!j.contains(section)) return;
  const Json& entries = j[section];
  if (!entries.is_object()) {
    log::Error("material " + source + ": \"" + section + "\" must be an object of named values");
    return;
  }
  for (auto it = entries.begin(); it != entries.end(); ++it)
    if (!read(it.key(), it.value()))
      log::Error("material " + source + ": " + section + "." + it.key() + " must be " + expected);
}

}  // namespace

PropertyId::PropertyId(std::string_view name) : m_id(Material::PropertyToID(name)) {}

int Material::PropertyToID(std::string_view propertyName) {
  auto& n = Names();
  std::lock_guard lock(n.mutex);
  auto [it, inserted] = n.ids.emplace(std::string(propertyName), static_cast<int>(n.names.size()));
  if (inserted) n.names.push_back(it->first);
  return it->second;
}

const std::string& Material::PropertyName(int id) {
  static const std::string none;
  auto& n = Names();
  std::lock_guard lock(n.mutex);
  if (id < 0 || static_cast<std::size_t>(id) >= n.names.size()) return none;
  return n.names[static_cast<std::size_t>(id)];
}

int Material::ColorId() {
  static const int id = PropertyToID("_Color");
  return id;
}
int Material::MainTextureId() {
  static const int id = PropertyToID("_MainTex");
  return id;
}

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
  std::string path = texture ? texture->path() : std::string();
  Set(p.id(), Texture{std::move(path), std::move(texture)});
}

std::shared_ptr<Asset> Material::GetTexture(PropertyId p) const { return Get<Texture>(p.id(), {}).asset; }
std::string Material::GetTexturePath(PropertyId p) const { return Get<Texture>(p.id(), {}).path; }

const std::vector<std::string>& Material::Extensions() {
  static const std::vector<std::string> exts = {".mat"};
  return exts;
}

std::shared_ptr<Material> Material::Import(const std::filesystem::path& file, const std::string& path) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  if (!in) {
    log::Error("cannot read the material " + path + " (" + file.string() + ")");
    return nullptr;
  }
  Json j = Json::parse(text.str(), nullptr, false);
  if (j.is_discarded() || !j.is_object()) {
    log::Error("material " + path + " is not a JSON object (" + file.string() + ")");
    return nullptr;
  }
  auto m = std::make_shared<Material>();
  m->name = file.stem().string();
  for (auto it = j.begin(); it != j.end(); ++it) {
    static const char* const kKeys[] = {"shader", "renderQueue", "colors", "floats", "vectors", "textures"};
    if (std::none_of(std::begin(kKeys), std::end(kKeys), [&](const char* k) { return it.key() == k; }))
      log::Warning("material " + path + ": unknown key \"" + it.key() + "\"");
  }
  if (j.contains("shader")) {
    if (j["shader"].is_string())
      m->SetShader(j["shader"].get<std::string>());
    else
      log::Error("material " + path + ": \"shader\" must be a shader name");
  }
  if (j.contains("renderQueue")) {
    if (j["renderQueue"].is_number_integer())
      m->SetRenderQueue(j["renderQueue"].get<int>());
    else
      log::Error("material " + path + ": \"renderQueue\" must be an integer");
  }
  ReadSection(j, "colors", "a colour ([r, g, b(, a)] or \"#RRGGBB(AA)\")", path, [&](const std::string& k, const Json& v) {
    Color c;
    if (!ColorFromJson(v, c)) return false;
    m->SetColor(k, c);
    return true;
  });
  ReadSection(j, "floats", "a number", path, [&](const std::string& k, const Json& v) {
    if (!v.is_number()) return false;
    m->SetFloat(k, v.get<float>());
    return true;
  });
  ReadSection(j, "vectors", "an array of up to 4 numbers", path, [&](const std::string& k, const Json& v) {
    Vector4 vec;
    if (!VectorFromJson(v, vec)) return false;
    m->SetVector(k, vec);
    return true;
  });
  ReadSection(j, "textures", "a resource path", path, [&](const std::string& k, const Json& v) {
    if (!v.is_string()) return false;
    m->SetTexture(k, v.get<std::string>());
    return true;
  });
  return m;
}

}  // namespace engine
