#pragma once
// Materials: a shader by name, a render queue and named properties (colours, floats, vectors,
// textures) that the renderer hands to the shader. A material is a plain value: copying one gives
// an independent material (renderers use that for their own instances).
//
// As an asset, a ".mat" file is JSON:
//   { "shader": "Custom/DiffuseVertCutoutShadow", "renderQueue": 2450,
//     "colors":   { "_Color": "#FFFFFF", "_ShadowColor": [0, 0, 0, 0.62] },
//     "floats":   { "_Bright": 1 },
//     "vectors":  { "_Offset": [0, 0, 0, 0] },
//     "textures": { "_MainTex": "Textures/Pet" } }
// Every key is optional. Textures are resource paths; the renderer loads them and fills the
// texture slot.
#include "engine/assets/Resources.h"
#include "engine/math/Color.h"
#include "engine/math/Vector.h"

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine {

// A property named by text or by the id PropertyToID gave for it.
class PropertyId {
 public:
  PropertyId(int id) : m_id(id) {}
  PropertyId(std::string_view name);
  PropertyId(const char* name) : PropertyId(std::string_view(name)) {}
  PropertyId(const std::string& name) : PropertyId(std::string_view(name)) {}
  int id() const { return m_id; }

 private:
  int m_id;
};

class Material : public Asset {
 public:
  // Lower queues draw first; from kQueueTransparent up, the renderer blends back to front.
  static constexpr int kQueueBackground = 1000;
  static constexpr int kQueueGeometry = 2000;
  static constexpr int kQueueAlphaTest = 2450;
  static constexpr int kQueueTransparent = 3000;
  static constexpr int kQueueOverlay = 4000;
  static constexpr std::string_view kDefaultShader = "Standard";

  struct Texture {
    std::string path;              // resource path, empty for a texture made in code
    std::shared_ptr<Asset> asset;  // the loaded texture, once someone has loaded it
  };
  using Value = std::variant<Color, float, Vector4, Texture>;
  struct Property {
    int id;
    Value value;
  };

  Material() = default;
  explicit Material(std::string shader) : m_shader(std::move(shader)) {}

  std::string name;

  const std::string& shaderName() const { return m_shader; }
  void SetShader(std::string shader) { m_shader = std::move(shader); }
  int renderQueue() const { return m_renderQueue; }
  void SetRenderQueue(int queue) { m_renderQueue = queue; }

  // The same name gives the same id for the life of the process.
  static int PropertyToID(std::string_view propertyName);
  // Empty for an id PropertyToID never gave.
  static const std::string& PropertyName(int id);

  // Set on this material (from its file or in code), whatever its kind.
  bool HasProperty(PropertyId p) const { return Find(p.id()) != nullptr; }
  // Setting a property replaces whatever it held, of any kind.
  void SetColor(PropertyId p, const Color& c) { Set(p.id(), c); }
  // (0, 0, 0, 0) when the property is not a colour.
  Color GetColor(PropertyId p) const { return Get<Color>(p.id(), Color()); }
  void SetFloat(PropertyId p, float v) { Set(p.id(), v); }
  float GetFloat(PropertyId p) const { return Get<float>(p.id(), 0.0f); }
  void SetVector(PropertyId p, const Vector4& v) { Set(p.id(), v); }
  Vector4 GetVector(PropertyId p) const { return Get<Vector4>(p.id(), Vector4(0.0f)); }
  // By resource path; the loaded slot stays empty until the renderer fills it.
  void SetTexture(PropertyId p, std::string path) { Set(p.id(), Texture{std::move(path), nullptr}); }
  // A loaded texture (its path goes with it).
  void SetTexture(PropertyId p, std::shared_ptr<Asset> texture);
  std::shared_ptr<Asset> GetTexture(PropertyId p) const;
  std::string GetTexturePath(PropertyId p) const;

  // "_Color" and "_MainTex".
  Color color() const { return GetColor(ColorId()); }
  void SetColor(const Color& c) { SetColor(ColorId(), c); }
  std::shared_ptr<Asset> mainTexture() const { return GetTexture(MainTextureId()); }
  void SetMainTexture(std::shared_ptr<Asset> texture) { SetTexture(MainTextureId(), std::move(texture)); }

  const std::vector<Property>& properties() const { return m_properties; }

  static const std::vector<std::string>& Extensions();
  static std::shared_ptr<Material> Import(const std::filesystem::path& file, const std::string& path);

 private:
  static int ColorId();
  static int MainTextureId();
  const Property* Find(int id) const;
  void Set(int id, Value value);
  template <class T>
  T Get(int id, T fallback) const {
    const Property* p = Find(id);
    const T* v = p ? std::get_if<T>(&p->value) : nullptr;
    return v ? *v : fallback;
  }

  std::string m_shader{kDefaultShader};
  int m_renderQueue = kQueueGeometry;
  std::vector<Property> m_properties;
};

}  // namespace engine
